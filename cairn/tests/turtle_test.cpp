// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/constants/namespaces.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/utils/turtle.h"
#include "cairn/tests/test_helpers.h"

#include <QTest>

using namespace cairn;

namespace {

// Flattens a parsed map into one "subject | predicate | objects" line per predicate, with the
// objects joined by " ; " in stored order and the lines in the map's own iteration order, so that
// a whole parse compares as one string. An empty map gives the empty string, which is what the
// failing rows expect.
QString dump(const ParsedTripleMap &map)
{
    QStringList lines;
    for (const auto &[subject, predicates] : map)
        for (const auto &[predicate, objects] : predicates)
            lines << subject + QStringLiteral(" | ") + predicate + QStringLiteral(" | ")
                         + objects.join(QStringLiteral(" ; "));
    return lines.join(QLatin1Char('\n'));
}

const QString ex = QStringLiteral("http://example.org/");

} // namespace

class TurtleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a Turtle text with the dump() of its parse. The last three rows expect an
    // empty map, so a failed parse yields nothing, even when a good statement came before the
    // broken one.
    void reading_data()
    {
        QTest::addColumn<QString>("turtle");
        QTest::addColumn<QString>("expected"); // dump() of the parsed map
        const QString prefix = QStringLiteral("@prefix ex: <http://example.org/> .\n");
        // ';' keeps the subject for the next predicate and ',' keeps both subject and predicate,
        // so ex:q collects "a" then "b".
        QTest::newRow("one and two objects") << prefix + QStringLiteral("ex:s ex:p \"one\" ; ex:q \"a\", \"b\" .")
                                             << QStringLiteral("http://example.org/s | http://example.org/p | one\n"
                                                               "http://example.org/s | http://example.org/q | a ; b");
        // The keyword "a" is read as the full rdf:type IRI, not as a prefixed name.
        QTest::newRow("a is rdf:type")
            << prefix + QStringLiteral("ex:s a ex:Thing .")
            << QStringLiteral(
                   "http://example.org/s | http://www.w3.org/1999/02/22-rdf-syntax-ns#type | http://example.org/Thing");
        // The datatype and the language tag are dropped, but the literal's own spaces are kept, so
        // "  z " follows " ; " as three spaces.
        QTest::newRow("datatype, language and spaces dropped or kept")
            << prefix
                   + QStringLiteral("@prefix xsd: <http://www.w3.org/2001/XMLSchema#> .\n"
                                    "ex:s ex:p \"x\"^^xsd:string, \"y\"@en, \"  z \" .")
            << QStringLiteral("http://example.org/s | http://example.org/p | x ; y ;   z ");
        // A prefix that was never declared is not an error; the name is kept exactly as written.
        QTest::newRow("undeclared prefix stays")
            << QStringLiteral("<http://example.org/s> <http://example.org/p> nope:thing .")
            << QStringLiteral("http://example.org/s | http://example.org/p | nope:thing");
        // Both triple-quoted forms keep their newlines, and a lone '"' inside """ does not end the
        // literal.
        QTest::newRow("long literal across lines")
            << prefix + QStringLiteral("ex:s ex:p \"\"\"line one\nline \"two\" end\"\"\" ; ex:q '''x\ny''' .")
            << QStringLiteral("http://example.org/s | http://example.org/p | line one\nline \"two\" end\n"
                              "http://example.org/s | http://example.org/q | x\ny");
        // '#' starts a comment only outside IRIs and strings, so "card#me" and "a # b" survive
        // while all three comments are dropped.
        QTest::newRow("comments ignored, fragments kept")
            << QStringLiteral("# a comment line\n@prefix ex: <http://example.org/> . # trailing\n"
                              "  # indented comment\n<http://example.org/card#me> ex:p \"a # b\" . # end")
            << QStringLiteral("http://example.org/card#me | http://example.org/p | a # b");
        // The bare ":" prefix can be declared like any other, and numbers and booleans come back
        // as their written text.
        QTest::newRow("empty prefix and numbers")
            << QStringLiteral("@prefix : <http://example.org/> .\n:s :n 42 ; :b true .")
            << QStringLiteral("http://example.org/s | http://example.org/n | 42\nhttp://example.org/s | "
                              "http://example.org/b | true");
        QTest::newRow("unbound empty prefix takes the base")
            << QStringLiteral("@base <http://example.org/base/> .\n:s <http://example.org/p> :o .")
            << QStringLiteral("http://example.org/base/s | http://example.org/p | http://example.org/base/o");
        // With neither a binding nor a base, only the local name is left, so ":s" gives "s".
        QTest::newRow("unbound empty prefix without base")
            << QStringLiteral(":s <http://example.org/p> \"x\" .") << QStringLiteral("s | http://example.org/p | x");
        // Relative IRIs are not resolved against anything; both keep the text between the angle
        // brackets.
        QTest::newRow("relative IRI stays as written")
            << QStringLiteral("<card#me> <http://example.org/p> <../other> .")
            << QStringLiteral("card#me | http://example.org/p | ../other");
        QTest::newRow("not turtle") << QStringLiteral("{\"json\": true}") << QString();
        QTest::newRow("broken after a good statement")
            << prefix + QStringLiteral("ex:s ex:p \"ok\" .\nex:t ex:p \"unterminated .") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void reading()
    {
        QFETCH(QString, turtle);
        QFETCH(QString, expected);
        QCOMPARE(dump(turtleToTripleMap(turtle)), expected);
    }

    // Writes a map and then reads it back. The literal holds a newline, quotes, a non-ASCII letter
    // and a '#', which are the characters the writer must escape or quote for the reader to
    // recover them unchanged.
    void writingAndReadingBack()
    {
        TripleMap triples;
        const QString s = ex + QStringLiteral("doc.ttl"), p = ns::solidTerms + QStringLiteral("encData");
        triples[s][ns::rdfType] = {TurtleObject::iri(ns::acl + QStringLiteral("Authorization"))};
        triples[s][p] = {TurtleObject::literal(QStringLiteral("line\n\"quoted\" é # not a comment"))};
        triples[s][ns::terms + QStringLiteral("title")] = {TurtleObject::literal(QStringLiteral("a")),
                                                           TurtleObject::literal(QStringLiteral("b"))};
        triples[ex + QStringLiteral("other")][ns::foaf + QStringLiteral("knows")] = {TurtleObject::iri(s)};

        // The prefix with an empty name makes ex the default namespace of the written text.
        const QString turtle = tripleMapToTurtle(
            triples,
            {{QStringLiteral("solidTerms"), ns::solidTerms}, {QStringLiteral("acl"), ns::acl}, {QString(), ex}});
        QVERIFY2(turtle.contains(QStringLiteral("@prefix solidTerms: <") + ns::solidTerms + QStringLiteral("> .")),
                 qPrintable(turtle));
        QVERIFY2(turtle.contains(QStringLiteral("solidTerms:encData")), qPrintable(turtle));
        // rdf:type is written as "a" after a tab, and ends with ';' because more predicates of the
        // same subject follow.
        QVERIFY2(turtle.contains(QStringLiteral("\ta acl:Authorization ;")), qPrintable(turtle));
        // foaf is not among the prefixes passed in, yet the test expects the writer to declare it
        // for the foaf:knows predicate it uses.
        QVERIFY2(turtle.contains(QStringLiteral("@prefix foaf:")), qPrintable(turtle));
        QVERIFY2(turtle.contains(QStringLiteral("^^xsd:string")), qPrintable(turtle));

        const ParsedTripleMap parsed = turtleToTripleMap(turtle);
        // The read-back lists the three predicates of s and then the second subject, with the
        // tricky literal identical byte for byte and both titles kept in the order they were
        // given.
        QCOMPARE(dump(parsed), s + QStringLiteral(" | ") + ns::rdfType + QStringLiteral(" | ") + ns::acl
                                   + QStringLiteral("Authorization\n") + s + QStringLiteral(" | ") + p
                                   + QStringLiteral(" | line\n\"quoted\" é # not a comment\n") + s
                                   + QStringLiteral(" | ") + ns::terms + QStringLiteral("title | a ; b\n") + ex
                                   + QStringLiteral("other | ") + ns::foaf + QStringLiteral("knows | ") + s);
    }

    // parseTTLMap merges repeated statements about the same subject and predicate and keeps each
    // text once, in first-seen order: "b", "a", "b" and then "a", "c" give b ; a ; c.
    void objectSetsKeepEachTextOnce()
    {
        const QString turtle = QStringLiteral("@prefix ex: <http://example.org/> .\n"
                                              "ex:s ex:p \"b\", \"a\", \"b\" ; ex:q ex:o .\nex:s ex:p \"a\", \"c\" .");
        QCOMPARE(dump(parseTTLMap(turtle)),
                 QStringLiteral("http://example.org/s | http://example.org/p | b ; a ; c\n"
                                "http://example.org/s | http://example.org/q | http://example.org/o"));
    }

    // The writer refuses a predicate whose list repeats an object, and its error lists the objects
    // as they were given, repeat included.
    void duplicatedObjectsFail()
    {
        TripleMap triples;
        triples[ex + QStringLiteral("s")][ex + QStringLiteral("p")] = {TurtleObject::literal(QStringLiteral("x")),
                                                                       TurtleObject::literal(QStringLiteral("y")),
                                                                       TurtleObject::literal(QStringLiteral("x"))};
        QCOMPARE(errorOf([&] { tripleMapToTurtle(triples, {}); }),
                 QStringLiteral("Exception: Duplicated triples \nsubject: http://example.org/s,\npredicate: "
                                "http://example.org/p,\nobjects: [x, y, x]."));
        // A text that the writer would cut short is refused, not shortened.
        TripleMap withNul;
        // A text holding U+0000 is built from a QChar(0) inserted between "a" and "b".
        withNul[ex + QStringLiteral("s")][ex + QStringLiteral("p")] = {
            TurtleObject::literal(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))};
        QCOMPARE(
            errorOf([&] { tripleMapToTurtle(withNul, {}); }),
            QStringLiteral("Exception: Cannot write a text containing U+0000 as an object of <http://example.org/p>"));
        // An IRI and a literal with the same text are different objects.
        triples[ex + QStringLiteral("s")][ex + QStringLiteral("p")] = {TurtleObject::literal(ex),
                                                                       TurtleObject::iri(ex)};
        // Reassigning the list replaces x, y, x, so this write succeeds; a count of 2 shows that
        // neither the writer nor the reader merged the two equal texts.
        QCOMPARE(turtleToTripleMap(tripleMapToTurtle(triples, {}))
                     .find(ex + QStringLiteral("s"))
                     ->find(ex + QStringLiteral("p"))
                     ->size(),
                 qsizetype(2));
    }
};

// Runs the slots under a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TurtleTest)
#include "turtle_test.moc"
