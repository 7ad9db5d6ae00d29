// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Namespace IRIs of the Turtle files on the pod. The "solidTerms" IRI is ours: every key
// file, encrypted file and reader on every device must use this same value, so it lives
// here once and is never spelled anywhere else.
namespace cairn::ns {

inline const QString solidTerms = QStringLiteral("https://w3id.org/larkwell/tidings/terms#");
inline const QString terms = QStringLiteral("http://purl.org/dc/terms/");
inline const QString acl = QStringLiteral("http://www.w3.org/ns/auth/acl#");
inline const QString foaf = QStringLiteral("http://xmlns.com/foaf/0.1/");
inline const QString rdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
inline const QString rdfs = QStringLiteral("http://www.w3.org/2000/01/rdf-schema#");
inline const QString xsd = QStringLiteral("http://www.w3.org/2001/XMLSchema#");
inline const QString owl = QStringLiteral("http://www.w3.org/2002/07/owl#");

inline const QString rdfType = rdf + QStringLiteral("type");

} // namespace cairn::ns
