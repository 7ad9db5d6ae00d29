// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/errors.h"
#include "platform/json.h"

#include <QTest>

using namespace platform;

namespace {

std::string nested(int depth, const std::string &inner = {})
{
    return std::string(size_t(depth), '[') + inner + std::string(size_t(depth), ']');
}

} // namespace

class JsonTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every way text can fail to become a value ends as a FormatError, never as the
    // decoder's own exception or a crash later on.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("malformed") << QByteArray("{\"a\":") << QStringLiteral("parse_error");
        QTest::newRow("number beyond a double") << QByteArray("[1e999]") << QStringLiteral("number overflow");
        QTest::newRow("one level too deep")
            << QByteArray::fromStdString(nested(513)) << QStringLiteral("JSON text nests deeper than 512 levels.");
        // Read whole, this value overflowed the stack as soon as it was written out again.
        QTest::newRow("a million levels")
            << QByteArray::fromStdString(nested(1000000)) << QStringLiteral("JSON text nests deeper than 512 levels.");
        QTest::newRow("objects count too") << QByteArray::fromStdString(nested(300, "{\"a\":" + nested(300) + "}"))
                                           << QStringLiteral("JSON text nests deeper than 512 levels.");
        // An escaped backslash does not escape the quote after it: the text ends there.
        QTest::newRow("after an escaped backslash") << QByteArray::fromStdString("[\"\\\\\"," + nested(512) + "]")
                                                    << QStringLiteral("JSON text nests deeper than 512 levels.");
    }

    void refused()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        try {
            parseJson(text.toStdString());
            QFAIL("accepted");
        } catch (const FormatError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    void accepted_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("deepest allowed") << QByteArray::fromStdString(nested(512));
        // Brackets and escaped quotes inside texts are not nesting.
        QTest::newRow("brackets in a text") << QByteArray::fromStdString("[\"" + std::string(2000, '[') + "\"]");
        QTest::newRow("escaped quote before brackets")
            << QByteArray::fromStdString("[\"\\\"" + std::string(2000, '{') + "\"]");
    }

    void accepted()
    {
        QFETCH(QByteArray, text);
        const Json value = parseJson(text.toStdString());
        QCOMPARE(QByteArray::fromStdString(value.dump()), text);
    }
};

QTEST_GUILESS_MAIN(JsonTest)
#include "json_test.moc"
