// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the cross-built Windows program under Wine on the display xvfb-run gives it, with the
// stand-in engine recording what the program did and the probe playing the user and the
// system. One private Wine prefix serves every case: Wine's first start is the slow part.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kProgramDir = QStringLiteral(WINDOWS_PROGRAM_DIR);
const QString kTestingDir = QStringLiteral(WINDOWS_TESTING_DIR);

QString windowsPath(const QString& unixPath) {
  return QStringLiteral("Z:") + QString(unixPath).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QStringList listing(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  files.sort();
  return files;
}

bool copyFolder(const QString& from, const QString& to) {
  QDir().mkpath(to);
  for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    const QString target = to + QLatin1Char('/') + entry.fileName();
    if (entry.isDir() ? !copyFolder(entry.filePath(), target)
                      : !QFile::copy(entry.filePath(), target)) {
      return false;
    }
  }
  return true;
}

// The lines the stand-in engine wrote that start with the given event name, without it.
QStringList events(const QStringList& log, const QString& name) {
  QStringList found;
  for (const QString& line : log) {
    if (line == name)
      found << QString();
    else if (line.startsWith(name + QLatin1Char('\t')))
      found << line.mid(name.size() + 1);
  }
  return found;
}

}  // namespace

class WindowsRunnerTest : public QObject {
  Q_OBJECT

 private:
  struct Run {
    int exitCode = -1;
    QStringList log;
    QString probeOutput;
  };

  QProcessEnvironment environment(const QString& logPath) const {
    QProcessEnvironment env = m_env;
    env.insert(QStringLiteral("TIDINGS_ENGINE_LOG"), windowsPath(logPath));
    return env;
  }

  QString newLog() { return m_root.filePath(QStringLiteral("log-%1.txt").arg(++m_runs)); }

  static QStringList readLog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  // Runs the probe with these steps; its output, or a failure noted in *ok.
  QString probe(const QStringList& steps, const QString& logPath, bool* ok) {
    QProcess process;
    process.setProcessEnvironment(environment(logPath));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(WINE_PROGRAM),
                  QStringList{kTestingDir + QStringLiteral("/probe.exe")} + steps);
    const bool finished = process.waitForFinished(60000);
    const QString output = QString::fromUtf8(process.readAll());
    *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!*ok) qWarning().noquote() << "probe" << steps << "failed:" << output;
    return output;
  }

  bool settle(const QStringList& steps) {
    bool ok = false;
    probe(steps, newLog(), &ok);
    return ok;
  }

  // Starts the program from another working folder, lets the probe act on it, and waits for
  // the end.
  Run run(const QStringList& steps, const QMap<QString, QString>& extra = {}) {
    Run result;
    const QString log = newLog();
    QProcess program;
    QProcessEnvironment env = environment(log);
    for (auto it = extra.begin(); it != extra.end(); ++it) env.insert(it.key(), it.value());
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(m_root.path());
    program.start(QStringLiteral(WINE_PROGRAM), {m_app + QStringLiteral("/tidings.exe")});
    if (!program.waitForStarted(10000)) return result;
    if (!steps.isEmpty()) {
      bool ok = false;
      result.probeOutput = probe(steps, log, &ok);
      if (!ok) program.kill();
    }
    if (program.waitForFinished(60000) && program.exitStatus() == QProcess::NormalExit) {
      result.exitCode = program.exitCode();
    } else {
      program.kill();
      program.waitForFinished(5000);
    }
    result.log = readLog(log);
    return result;
  }

  QTemporaryDir m_root;
  QString m_app;
  QProcessEnvironment m_env;
  int m_runs = 0;

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("Wine needs a display: run under xvfb-run");
    QVERIFY(m_root.isValid());
    QVERIFY2(QFile::exists(kProgramDir + QStringLiteral("/tidings.exe")),
             "the Windows program is not built");

    // The program runs from a copy, so that anything it wrote beside itself would show, and so
    // that the recording dwmapi.dll sits only where the tests want it.
    m_app = m_root.filePath(QStringLiteral("app"));
    QVERIFY(copyFolder(kProgramDir, m_app));
    QVERIFY(QFile::copy(kTestingDir + QStringLiteral("/dwmapi.dll"),
                        m_app + QStringLiteral("/dwmapi.dll")));

    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("WINEPREFIX"), m_root.filePath(QStringLiteral("prefix")));
    m_env.insert(QStringLiteral("WINEARCH"), QStringLiteral("win64"));
    m_env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // No Mono or Gecko download prompts; our recorder before Wine's own dwmapi.
    m_env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml=;dwmapi=n,b"));
    m_env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));

    // A persistent server keeps Wine's own services up between the cases.
    QVERIFY(QDir().mkpath(m_env.value(QStringLiteral("WINEPREFIX"))));
    QProcess server;
    server.setProcessEnvironment(m_env);
    server.start(QStringLiteral(WINESERVER_PROGRAM), {QStringLiteral("-p")});
    QVERIFY(server.waitForFinished(30000));
    QCOMPARE(server.exitCode(), 0);
    QProcess boot;
    boot.setProcessEnvironment(m_env);
    boot.setProcessChannelMode(QProcess::MergedChannels);
    boot.start(QStringLiteral(WINE_PROGRAM), {QStringLiteral("wineboot"), QStringLiteral("-i")});
    QVERIFY2(boot.waitForFinished(150000), "wineboot did not finish");
  }

  void cleanupTestCase() {
    if (m_env.isEmpty()) return;
    QProcess::execute(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral("WINEPREFIX='%1' '%2' -k; WINEPREFIX='%1' '%2' -w")
             .arg(m_env.value(QStringLiteral("WINEPREFIX")), QStringLiteral(WINESERVER_PROGRAM))});
  }

  void startsAfterTheFirstFrameAndClosesWithZero() {
    QVERIFY(settle({QStringLiteral("no-theme")}));
    const QStringList before = listing(m_app);
    const Run result = run({QStringLiteral("wait-shown"), QStringLiteral("close")});
    QCOMPARE(result.exitCode, 0);
    const QStringList& log = result.log;

    // Hidden until the engine's first frame; shown from inside that callback, on the UI thread.
    const qsizetype callback = log.indexOf(QRegularExpression(
        QStringLiteral("^frame-callback-begin\tframe=\\d+\tvisible=0\tui-thread=1$")));
    QVERIFY2(callback >= 0, qPrintable(log.join(QLatin1Char('\n'))));
    const qsizetype shown = log.indexOf(QStringLiteral("top-level\tWM_SHOWWINDOW\t1"));
    QVERIFY(shown > callback);
    QCOMPARE(log.value(shown + 1), QStringLiteral("frame-callback-end\tvisible=1"));
    QVERIFY(log.indexOf(QStringLiteral("force-redraw")) < callback);
    QCOMPARE(events(log, QStringLiteral("view-size")).value(0).section(QLatin1Char('\t'), 2),
             QStringLiteral("child=1\tfocus=1"));
    QCOMPARE(events(log, QStringLiteral("top-level-rect")),
             QStringList{QStringLiteral("10\t10\t1290\t730")});

    // Each plug-in registered once, in order, each through its own registrar.
    const QStringList plugins{"rsa_keys",   "secure_store",   "login_browser",
                              "printing",   "screen_info",    "sharing",
                              "url_opener", "window_control", "window_front"};
    QCOMPARE(events(log, QStringLiteral("registrar")), plugins);
    QStringList channels;
    for (const QString& plugin : plugins)
      channels << plugin + QStringLiteral("\ttidings/") + plugin;
    QCOMPARE(events(log, QStringLiteral("channel")), channels);
    QVERIFY(log.indexOf(QStringLiteral("registrar\trsa_keys")) >
            log.indexOf(QRegularExpression(QStringLiteral("^view-created"))));

    // The data folder is found beside the program, not in the working folder.
    QCOMPARE(events(log, QStringLiteral("app-library")),
             QStringList{windowsPath(m_app + QStringLiteral("/data/app.so"))});
    QCOMPARE(events(log, QStringLiteral("argc")), QStringList{QStringLiteral("0")});
    QCOMPARE(events(log, QStringLiteral("console")), QStringList{QStringLiteral("0")});
    // No theme setting: the title bar is left to the system.
    QVERIFY(events(log, QStringLiteral("dwm-attribute")).isEmpty());

    // Closing tears down the view and the engine before the process ends.
    QCOMPARE(log.value(log.size() - 1), QStringLiteral("engine-destroyed"));
    QVERIFY(log.value(log.size() - 2).startsWith(QStringLiteral("view-destroyed")));
    QCOMPARE(listing(m_app), before);
  }

  void resourcesDescribeTheProgram() {
    bool ok = false;
    const QString output =
        probe({QStringLiteral("describe"), windowsPath(m_app + QStringLiteral("/tidings.exe"))},
              newLog(), &ok);
    QVERIFY(ok);
    QStringList lines;
    for (const QString& line : output.split(QLatin1Char('\n'))) lines << line.trimmed();
    const QString version = QStringLiteral(TIDINGS_VERSION);
    const QStringList expected{
        "translation 0409 1252",     "CompanyName com.larkwell",  "FileDescription tidings",
        "FileVersion " + version,    "InternalName tidings",      "OriginalFilename tidings.exe",
        "ProductName tidings",       "ProductVersion " + version, "icon-101 1",
        "manifest-per-monitor-v2 1", "manifest-as-invoker 1",     "manifest-windows-10 1"};
    for (const QString& line : expected) QVERIFY2(lines.contains(line), qPrintable(line));
  }

  void failedStartEndsWithOneAndNoWindow_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("lastEvent");
    QTest::newRow("engine") << "engine"
                            << "engine-create-failed\tasked to fail";
    QTest::newRow("view") << "view"
                          << "engine-destroyed";
    // A damaged installation: the engine finds no application beside the program.
    QTest::newRow("no application") << QString() << "engine-create-failed\tno file ";
  }

  void failedStartEndsWithOneAndNoWindow() {
    QFETCH(QString, failing);
    QFETCH(QString, lastEvent);
    const QString application = m_app + QStringLiteral("/data/app.so");
    const QString aside = m_root.filePath(QStringLiteral("app.so"));
    if (failing.isEmpty()) QVERIFY(QFile::rename(application, aside));
    const Run result = run({}, {{QStringLiteral("TIDINGS_ENGINE_FAIL"), failing}});
    if (failing.isEmpty()) QVERIFY(QFile::rename(aside, application));
    QCOMPARE(result.exitCode, 1);
    if (failing.isEmpty()) lastEvent += windowsPath(application);
    QCOMPARE(result.log.value(result.log.size() - 1), lastEvent);
    QVERIFY(events(result.log, QStringLiteral("top-level")).isEmpty());
    QVERIFY(events(result.log, QStringLiteral("registrar")).isEmpty());
  }

  void argumentsReachTheApplicationAsUtf8() {
    // Started by another Windows program, so the command line holds exactly these UTF-16 texts.
    const QStringList given{"Grüße",      "日本語 mit Leerzeichen",
                            "🙂",       "\\uD800",
                            "a\\uDC00b",  "",
                            "say \"hi\"", "C:\\dir\\",
                            "last"};
    const QStringList expected{
        "Grüße", "日本語 mit Leerzeichen", "🙂", "", "", "", "say \"hi\"", "C:\\dir\\", "last"};
    const QString log = newLog();
    bool ok = false;
    const QString output = probe(QStringList{"launch", windowsPath(m_app + "/tidings.exe")} +
                                     given + QStringList{"--", "wait-shown", "close", "wait-exit"},
                                 log, &ok);
    QVERIFY(ok);
    QVERIFY2(output.contains(QStringLiteral("exit-code 0")), qPrintable(output));
    const QStringList lines = readLog(log);
    QCOMPARE(events(lines, QStringLiteral("argc")), QStringList{QString::number(expected.size())});
    // An empty argument leaves a bare "arg" line behind the tab.
    QStringList received;
    for (const QString& line : lines) {
      if (line.startsWith(QStringLiteral("arg\t"))) received << line.mid(4);
    }
    QCOMPARE(received, expected);
  }

  void windowScalesWithTheMonitorDpi() {
    QVERIFY(settle({QStringLiteral("log-pixels"), QStringLiteral("144")}));
    const Run result = run({QStringLiteral("wait-shown"), QStringLiteral("close")});
    QVERIFY(settle({QStringLiteral("log-pixels"), QStringLiteral("96")}));
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(events(result.log, QStringLiteral("monitor-dpi")), QStringList{QStringLiteral("144")});
    QCOMPARE(events(result.log, QStringLiteral("top-level-rect")),
             QStringList{QStringLiteral("15\t15\t1935\t1095")});
  }

  void titleBarFollowsTheAppTheme() {
    QVERIFY(settle({QStringLiteral("dark-theme")}));
    const Run result = run({QStringLiteral("wait-shown"), QStringLiteral("light-theme"),
                            QStringLiteral("colour-change"), QStringLiteral("font-change"),
                            QStringLiteral("close")});
    QVERIFY(settle({QStringLiteral("no-theme")}));
    QCOMPARE(result.exitCode, 0);
    // Dark at start (attribute 20 on), light after the colour setting changed.
    QCOMPARE(events(result.log, QStringLiteral("dwm-attribute")),
             (QStringList{QStringLiteral("20\t1"), QStringLiteral("20\t0")}));
    const qsizetype fontChange = result.log.indexOf(QStringLiteral("top-level\tWM_FONTCHANGE\t0"));
    QVERIFY(fontChange >= 0);
    QCOMPARE(result.log.value(fontChange + 1), QStringLiteral("reload-system-fonts"));
  }
};

QTEST_GUILESS_MAIN(WindowsRunnerTest)
#include "windows_runner_test.moc"
