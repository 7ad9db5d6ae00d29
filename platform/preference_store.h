// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace platform {

// The device's key-value preference store: one SQLite table under the XDG data folder
// (XDG_DATA_HOME, else ~/.local/share) in "tidings/preferences.sqlite". Every write is
// its own transaction, so a crash mid-save leaves the old value or the new, never half,
// and two running copies of the app take turns instead of overwriting the file.
class PreferenceStore {
public:
    // The process-wide store, opened at first use.
    static PreferenceStore &instance();
    // Closes the process-wide store so that the next instance() reads the folder again
    // (tests use it to stand for a restart).
    static void reopen();

    explicit PreferenceStore(const QString &filePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<double> getNumber(const QString &key) const;
    bool contains(const QString &key) const;

    void setString(const QString &key, const QString &value);
    void setBool(const QString &key, bool value);
    void setNumber(const QString &key, double value);
    void remove(const QString &key);

    // Runs `work` as one write transaction (BEGIN IMMEDIATE): its reads see the latest
    // committed state, another copy of the program that writes meanwhile waits for it (up
    // to the busy timeout), and a failure anywhere in `work` rolls every write back.
    // Inside another transaction it simply joins that one.
    void writeTransaction(const std::function<void()> &work);
    // Runs `work` over one consistent snapshot of the store.
    void readTransaction(const std::function<void()> &work);
    // Whether another connection (another copy of the program) committed a change since
    // the last call; the first call gives false.
    bool changedElsewhere();
    // Whether the store could only be opened for reading (a read-only folder or a full disk).
    bool readOnly() const { return _readOnly; }

    const QString &filePath() const { return _path; }

    // The folder that holds the app's local data.
    static QString dataFolder();

private:
    QVariant read(const QString &key) const;
    void write(const QString &key, const QVariant &value);

    void transaction(const char *begin, const std::function<void()> &work);

    QString _path;
    QString _connection;
    int _depth = 0;
    bool _readOnly = false;
    QString _readOnlyReason;
    std::optional<qlonglong> _dataVersion;
};

} // namespace platform
