// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Whether a pod has the app's folders, key files and access-control documents, and the
// set-up of a pod that lacks them.
namespace cairn {

struct StructureTest {
    bool complete = true;
    QStringList folders;     // URLs of missing folders
    QStringList files;       // URLs of missing files
    QStringList folderNames; // their folder paths
    QStringList fileNames;   // their file names
};

// Checks every default folder and file; folders and files come from the pod layout.
QCoro::Task<StructureTest> initialStructureTest(QStringList folders,
                                                std::vector<std::pair<QString, QStringList>> files);
// The same with the app's default folders and files.
QCoro::Task<StructureTest> initialStructureTest();

// Creates the missing folders, the keys (or checks the entered key against existing
// ones) and the missing files. What was created stays when a step fails.
QCoro::Task<> initPod(QString securityKey, QStringList folderUrls, QStringList fileUrls);

} // namespace cairn
