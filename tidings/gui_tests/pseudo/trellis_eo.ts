<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eo">
<context>
    <name>trellis::SolidScaffoldModel</name>
    <message>
        <source>Not Logged In</source>
        <translation>⟦Ñöţ Ļöĝĝéð Îñ⟧</translation>
    </message>
</context>
</TS>
