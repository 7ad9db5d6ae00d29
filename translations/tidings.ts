<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>FeedErrorsNote</name>
    <message>
        <location filename="../tidings/widgets/FeedErrorsNote.qml" line="30"/>
        <source>Feeds says why.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeedsScreen</name>
    <message>
        <location filename="../tidings/screens/FeedsScreen.qml" line="92"/>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/FeedsScreen.qml" line="104"/>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/FeedsScreen.qml" line="126"/>
        <source>Import Feeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/FeedsScreen.qml" line="127"/>
        <source>OPML files (*.opml *.xml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/FeedsScreen.qml" line="127"/>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/FeedsScreen.qml" line="132"/>
        <source>Export Feeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/FeedsScreen.qml" line="135"/>
        <source>OPML files (*.opml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/FeedsScreen.qml" line="146"/>
        <source>Could Not Use the File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FindFeedsField</name>
    <message>
        <location filename="../tidings/widgets/FindFeedsField.qml" line="26"/>
        <location filename="../tidings/widgets/FindFeedsField.qml" line="27"/>
        <source>Find feeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/widgets/FindFeedsField.qml" line="57"/>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FoundFeedTile</name>
    <message>
        <location filename="../tidings/widgets/FoundFeedTile.qml" line="72"/>
        <source>Added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/widgets/FoundFeedTile.qml" line="86"/>
        <source>Adding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/widgets/FoundFeedTile.qml" line="86"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/widgets/FoundFeedTile.qml" line="87"/>
        <source>Add %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StoryList</name>
    <message>
        <location filename="../tidings/widgets/StoryList.qml" line="32"/>
        <source>Stories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/widgets/StoryList.qml" line="119"/>
        <source>Could Not Open the Story</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/widgets/StoryList.qml" line="125"/>
        <source>No browser would open %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tidings::FeedListModel</name>
    <message>
        <location filename="../tidings/screens/feed_list_model.cpp" line="46"/>
        <source>1 feed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/feed_list_model.cpp" line="46"/>
        <source>%1 feeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/feed_list_model.cpp" line="50"/>
        <source>**Remove**

Stop gathering stories from this feed. Undo puts it back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/feed_list_model.cpp" line="55"/>
        <source>**Import**

Add the feeds of an OPML file from another reader. Feeds already listed are skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/feed_list_model.cpp" line="60"/>
        <source>**Export**

Save the feed list as an OPML file that other readers can import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/feed_list_model.cpp" line="76"/>
        <source>**Could Not Read**</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/feed_list_model.cpp" line="113"/>
        <source>Removed %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/feed_list_model.cpp" line="130"/>
        <source>Could not open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/feed_list_model.cpp" line="152"/>
        <source>Could not write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/feed_list_model.cpp" line="156"/>
        <source>Exported 1 feed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/feed_list_model.cpp" line="156"/>
        <source>Exported %1 feeds.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tidings::FindFeedsModel</name>
    <message>
        <location filename="../tidings/screens/find_feeds_model.cpp" line="52"/>
        <source>theguardian.com, or words like astronomy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/find_feeds_model.cpp" line="56"/>
        <source>**Find Feeds**

Give the address of a feed, or of a site to list the feeds it offers. Or give words to search for: they are sent to Feedly, which suggests the feeds most followed there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/find_feeds_model.cpp" line="62"/>
        <source>**Add Feed**

Read the feed and, when it works, add its stories to the news.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/find_feeds_model.cpp" line="65"/>
        <source>**Added**

This is already one of your feeds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/find_feeds_model.cpp" line="73"/>
        <source>1 follower</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/find_feeds_model.cpp" line="73"/>
        <source>%1 followers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/find_feeds_model.cpp" line="128"/>
        <source>Enter a feed or site address, or words to search for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/find_feeds_model.cpp" line="169"/>
        <source>Added %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tidings::Home</name>
    <message>
        <location filename="../tidings/home.h" line="47"/>
        <source>Tidings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.h" line="48"/>
        <source>Tidings - Privacy-First News Feeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="52"/>
        <source>News</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="53"/>
        <source>**News**

The stories from all your feeds, newest first. Tap one to read it on its own site, which moves it to Viewed. Swipe it right to keep it for later, or left to remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="56"/>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="57"/>
        <source>**Later**

The stories swiped right in the news, kept even after their feeds drop them. Swipe one right once read to move it to Viewed, or left to remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="59"/>
        <source>Viewed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="60"/>
        <source>**Viewed**

The stories opened from the news, or swiped right under Later, the latest first, kept even after their feeds drop them. Swipe one right to put it back in the news, or left to remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="63"/>
        <source>Dismissed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="64"/>
        <source>**Dismissed**

The stories swiped out of the news, while their feeds still have them. Swipe one right to bring it back to the news.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="66"/>
        <source>Feeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="67"/>
        <source>**Feeds**

The feeds the news comes from. Find a feed by a site&apos;s address or by words, add it, or remove one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="75"/>
        <source>**Refresh**

Read every feed again for the latest stories. On a phone, pulling the news down does the same.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="82"/>
        <source>Copyright © 2026 the Tidings authors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="86"/>
        <source>
        Tidings gathers the stories from the RSS and Atom feeds you choose into one list,
        newest first. Tap a story to read it in full on its own site, and it moves to Viewed.
        Swipe it right to keep it for later, or left to remove it. Find, add and remove feeds
        under Feeds.

        There is no account, no tracking and no algorithm choosing what you see. Your feeds,
        and the stories you keep, view and swipe away, are kept on this device. Logging in to
        a Solid Pod is optional. When you do, they are kept on your Pod too, encrypted, so
        every device shows the same feeds, the same stories kept for later and viewed, and
        the same stories stay away.

        **Feeds read with:** [RSS 2.0, RSS 1.0 and Atom](https://www.rssboard.org/rss-specification)

        **Solid Pods:** [solidproject.org](https://solidproject.org/)
    </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="142"/>
        <source>**Login**

Tap here to log in to a Solid server of your choice to access your private data. If a cached session exists for the specified server it will be reused automatically. If the cached session belongs to a different server it will be cleared and a fresh browser login will be initiated against the newly specified server. Otherwise a browser popup will connect you to the specified Solid server where you can log in with your username and password. This app does not need to know your username or password. The app will use a token from the server to establish your secure connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/home.cpp" line="152"/>
        <source>**Register**

Tap here to connect to your Solid server of choice to register for an account. Once you have an account on any Solid server of choice you will be able to save data onto your Data Vault on that server. Many Solid servers are available, or you can host your own free community supported server. There are freely available servers, commercial servers, and government run servers available. A list of Solid servers is kept at https://solidproject.org/for-users#pod-providers.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tidings::NewsStatus</name>
    <message>
        <location filename="../tidings/screens/news_status.cpp" line="24"/>
        <source>One feed could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/screens/news_status.cpp" line="25"/>
        <source>%1 feeds could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tidings::StoryPlaces</name>
    <message>
        <location filename="../tidings/widgets/story_actions.cpp" line="24"/>
        <source>Back in the news.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/widgets/story_actions.cpp" line="25"/>
        <source>No stories. Pull down or press Refresh (F5) for the latest, or add a feed under Feeds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/widgets/story_actions.cpp" line="28"/>
        <source>Kept for later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/widgets/story_actions.cpp" line="29"/>
        <source>Nothing kept for later. Swipe a story right in the News to keep it here, even after its feed drops it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/widgets/story_actions.cpp" line="32"/>
        <source>Moved to Viewed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/widgets/story_actions.cpp" line="33"/>
        <source>Nothing viewed yet. A story opened from the News, or swiped right under Later, moves here, to find again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/widgets/story_actions.cpp" line="36"/>
        <source>Removed from the news.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tidings/widgets/story_actions.cpp" line="37"/>
        <source>Nothing dismissed. Swipe a story left in the News to dismiss it, and it is listed here until its feed drops it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
