// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace trellis {

// The profile editor's working copy (name, picture, privacy), the picture's checks and
// crop, and the save in the order the pod needs it.
class SolidProfileEditorModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidProfileEditorModel)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(bool hasAvatar READ hasAvatar NOTIFY changed)
    Q_PROPERTY(bool isPublic READ isPublic WRITE setPublic NOTIFY changed)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(QUrl cropSource READ cropSource NOTIFY changed)
public:
    explicit SolidProfileEditorModel(QObject *parent = nullptr);

    // The largest picture file taken, and the side a decoded picture is scaled down to.
    static constexpr qint64 maxPictureBytes = 2097152;
    static constexpr int maxDecodedSide = 4096;
    static constexpr int cropViewport = 300;
    static constexpr int avatarSide = 512;

    const QString &name() const { return _name; }
    void setName(const QString &name);
    QString avatarUrl() const;
    bool hasAvatar() const { return !_avatar.isEmpty(); }
    const QByteArray &avatar() const { return _avatar; }
    bool isPublic() const { return _public; }
    void setPublic(bool isPublic);
    bool loggedIn() const { return _loggedIn; }
    bool saving() const { return _saving; }
    bool canSave() const;
    QUrl cropSource() const { return _cropSource; }

    // Starts from the profile as it is now.
    Q_INVOKABLE void start();
    Q_INVOKABLE void removePicture();
    // Reads a chosen picture for the crop dialog; gives the message to show when it is
    // refused, or an empty text.
    Q_INVOKABLE QString choosePicture(const QUrl &file);
    QString choosePictureBytes(const QByteArray &bytes);
    // Renders the crop dialog's viewport (the picture covering it, scaled by `zoom` and
    // moved by the offset, in viewport pixels) at 512 pixels, round, as PNG. False when it
    // fails; the dialog then stays open.
    Q_INVOKABLE bool crop(double zoom, double offsetX, double offsetY);
    Q_INVOKABLE void save();

    // The same render for any picture.
    static QByteArray cropToCircle(const QImage &image, double zoom, double offsetX, double offsetY);

Q_SIGNALS:
    void changed();
    void saved();

private:
    QString _name;
    QByteArray _avatar;
    bool _removed = false;
    bool _public = false;
    bool _loggedIn = false;
    bool _saving = false;
    QImage _cropImage;
    QUrl _cropSource;
};

} // namespace trellis
