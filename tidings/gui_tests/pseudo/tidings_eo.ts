<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A pseudo-translation for the UI test: it proves that the window's texts go through the
     translation functions and that an installed translation is picked up. -->
<TS version="2.1" language="eo">
<context>
    <name>FindFeedsField</name>
    <message>
        <source>Find feeds</source>
        <translation>⟦Ƒîñð ƒéêðš⟧</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>⟦Ƒîñð⟧</translation>
    </message>
</context>
<context>
    <name>NewsScreen</name>
    <message>
        <source>No stories. Pull down or press Refresh (F5) for the latest, or add a feed under Feeds.</source>
        <translation>⟦Ñö šţöŕîéš.⟧</translation>
    </message>
</context>
</TS>
