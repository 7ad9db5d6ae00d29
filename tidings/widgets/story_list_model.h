// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/story.h"
#include "tidings/models/story_place.h"
#include "tidings/widgets/story_actions.h"
#include "trellis/src/widgets/color_role.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace tidings {

// The stories of one place, as its screen lists them, and what a swipe or a tap on one does.
// Follows the news service; rows are added and removed one by one where it can tell, so a
// swipe does not throw the list back to its top.
class StoryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Place place READ place WRITE setPlace NOTIFY placeChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY placeChanged)
    Q_PROPERTY(bool canSwipeLeft READ canSwipeLeft NOTIFY placeChanged)
    Q_PROPERTY(QString rightIcon READ rightIcon NOTIFY placeChanged)
    Q_PROPERTY(QString leftIcon READ leftIcon NOTIFY placeChanged)
    // Colour roles of the scheme for the band a swipe uncovers, and for its icon.
    Q_PROPERTY(trellis::SolidColorRole::Role rightBand READ rightBand NOTIFY placeChanged)
    Q_PROPERTY(trellis::SolidColorRole::Role rightInk READ rightInk NOTIFY placeChanged)
    Q_PROPERTY(trellis::SolidColorRole::Role leftBand READ leftBand NOTIFY placeChanged)
    Q_PROPERTY(trellis::SolidColorRole::Role leftInk READ leftInk NOTIFY placeChanged)
public:
    // StoryPlace under the capitalised names QML requires of enum keys.
    enum Place {
        News = int(StoryPlace::news),
        Later = int(StoryPlace::later),
        Viewed = int(StoryPlace::viewed),
        Dismissed = int(StoryPlace::dismissed)
    };
    Q_ENUM(Place)

    enum Role { TitleRole = Qt::UserRole + 1, LinkRole, MetaRole, SourceRole, AgeRole, SummaryRole, PictureRole };

    explicit StoryListModel(QObject *parent = nullptr);

    Place place() const { return _place; }
    void setPlace(Place place);
    int count() const { return int(_stories.size()); }
    QString emptyText() const;
    bool canSwipeLeft() const;
    QString rightIcon() const;
    QString leftIcon() const;
    using ColorRole = trellis::SolidColorRole::Role;
    ColorRole rightBand() const;
    ColorRole rightInk() const;
    ColorRole leftBand() const;
    ColorRole leftInk() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Moves the story of `row` where a swipe that way leads; false where it leads nowhere.
    Q_INVOKABLE bool swipe(int row, bool right);
    // Opens the story in the browser (moving it to Viewed when shown in the news); false,
    // and openFailed, when no browser took it.
    Q_INVOKABLE bool open(int row);
    Q_INVOKABLE QString linkAt(int row) const;

    // The picture source QML shows for a story's imageUrl.
    static QString pictureSource(const std::optional<QString> &imageUrl);

Q_SIGNALS:
    void placeChanged();
    void countChanged();
    void openFailed(const QString &link);

private:
    void reload();
    // The look of the place a swipe that way leads to; none where it leads nowhere.
    const PlaceLook *destinationLook(bool right) const;

    Place _place = News;
    std::vector<Story> _stories;
    platform::Instant _now;
};

} // namespace tidings
