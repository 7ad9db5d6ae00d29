<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>SolidAboutDialog</name>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="29"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="29"/>
        <source>View Licences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="35"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="127"/>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="141"/>
        <source>**Feedback**

Feedback is not yet wired up for this application. A future release will let you share feedback from here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidScaffoldModel</name>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.h" line="64"/>
        <source>Not Logged In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="110"/>
        <source>**Menu**

Open the menu of pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="115"/>
        <source>**Version %1**

The version of the app you are running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="120"/>
        <source>**Login Status**

You are not logged in to a Solid Pod. Your feeds and the stories you keep are stored on this device.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidSnackBar</name>
    <message>
        <location filename="../trellis/src/widgets/snack_bar.cpp" line="75"/>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
