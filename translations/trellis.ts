<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>SolidAboutDialog</name>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="32"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="32"/>
        <source>View Licences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="38"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="130"/>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="144"/>
        <source>**Feedback**

Feedback is not yet wired up for this application. A future release will let you share feedback from here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidScaffoldModel</name>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.h" line="76"/>
        <source>Not Logged In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="95"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="154"/>
        <source>**Menu**

Open the menu of pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="158"/>
        <source>**Version %1**

The version of the app you are running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="163"/>
        <source>**About %1**

Tap here to view details about this application including version, copyright, and licensing information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="165"/>
        <source>Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="170"/>
        <source>**Login Status**

You are not logged in to a Solid Pod. Your feeds and the stories you keep are stored on this device.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidSnackBar</name>
    <message>
        <location filename="../trellis/src/widgets/snack_bar.cpp" line="78"/>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidThemeNotifier</name>
    <message>
        <location filename="../trellis/src/services/theme_notifier.cpp" line="70"/>
        <source>Switch to Dark Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/services/theme_notifier.cpp" line="70"/>
        <source>Switch to Light Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/services/theme_notifier.cpp" line="77"/>
        <source>**Theme**

Currently **Dark Mode** is active. Dark Mode is best for viewing in low light conditions. Tap to switch back to System Mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/services/theme_notifier.cpp" line="80"/>
        <source>**Theme**

Currently **Light Mode** is active. Light Mode is best for viewing in light conditions. Tap to switch back to System Mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/services/theme_notifier.cpp" line="85"/>
        <source>**Theme**

Currently **System Mode** is active. System Mode follows your device settings. Tap to switch to the opposite theme.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
