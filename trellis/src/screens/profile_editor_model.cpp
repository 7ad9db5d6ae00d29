// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/screens/profile_editor_model.h"

#include "cairn/src/solid/profile/profile_notifier.h"
#include "cairn/src/solid/profile/profile_service.h"
#include "cairn/src/solid/session_hooks.h"
#include "platform/continuation.h"
#include "trellis/src/utils/logging.h"
#include "trellis/src/widgets/snack_bar.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace trellis {

namespace {

using cairn::SolidProfileNotifier;
using cairn::SolidProfilePrivacy;

// The differences save found between the edits and the stored profile; a field left unset means no
// change to it.
struct Change {
    bool privacy = false;
    std::optional<SolidProfilePrivacy> newPrivacy;
    bool deleteAvatar = false;
    QByteArray newAvatar; // empty: unchanged
    std::optional<QString> newName;
};

// The steps run one after another in this order; a step that throws ends the task, so the later
// steps are not tried.
QCoro::Task<> applyChange(Change change)
{
    auto &service = cairn::SolidProfileService::instance();
    if (change.newPrivacy)
        co_await service.setPrivacy(*change.newPrivacy);
    // Deleting wins over a new picture when both are set.
    if (change.deleteAvatar)
        co_await service.deleteAvatar();
    else if (!change.newAvatar.isEmpty())
        co_await service.saveAvatar(change.newAvatar);
    if (change.newName)
        co_await service.saveDisplayName(*change.newName);
}

// True only when the session is logged in and holds a non-empty WebID.
QCoro::Task<bool> isLoggedIn()
{
    if (!(co_await cairn::sessionIsUserLoggedIn()))
        co_return false;
    const std::optional<QString> webId = co_await cairn::sessionWebId();
    co_return webId && !webId->isEmpty();
}

} // namespace

SolidProfileEditorModel::SolidProfileEditorModel(QObject *parent) : QObject(parent) {}

// Copies the stored profile into the editor and drops any earlier edits and a pending removal.
void SolidProfileEditorModel::start()
{
    const auto &notifier = SolidProfileNotifier::instance();
    _name = notifier.displayNameText();
    _avatar = notifier.avatar();
    _public = notifier.isPublic();
    _removed = false;
    _saving = false;
    Q_EMIT changed();
    // The login state arrives later; if the check fails, _loggedIn keeps its earlier value.
    platform::then(
        isLoggedIn(), this,
        [this](bool loggedIn) {
            _loggedIn = loggedIn;
            Q_EMIT changed();
        },
        [](std::exception_ptr) {});
}

void SolidProfileEditorModel::setName(const QString &name)
{
    // Setting the same text again does nothing, so it emits no changed signal.
    if (name == _name)
        return;
    _name = name;
    Q_EMIT changed();
}

QString SolidProfileEditorModel::avatarUrl() const
{
    if (_avatar.isEmpty())
        return {};
    // The avatar bytes are always labelled PNG in the data URL.
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(_avatar.toBase64());
}

void SolidProfileEditorModel::setPublic(bool isPublic)
{
    if (isPublic == _public)
        return;
    _public = isPublic;
    Q_EMIT changed();
}

bool SolidProfileEditorModel::canSave() const
{
    if (_saving)
        return false;
    const auto &notifier = SolidProfileNotifier::instance();
    // The name counts as changed only after trimming, so added spaces alone do not allow a save; a
    // removal counts even though _avatar is then empty.
    return _name.trimmed() != notifier.displayNameText() || _removed || _avatar != notifier.avatar()
           || _public != notifier.isPublic();
}

void SolidProfileEditorModel::removePicture()
{
    _avatar.clear();
    _removed = true;
    Q_EMIT changed();
}

QString SolidProfileEditorModel::choosePicture(const QUrl &file)
{
    // A URL that is not a local file gives an empty path; the open then fails and the read error
    // is shown.
    QFile input(file.toLocalFile());
    // One byte past the limit tells a file that is too large without reading it whole.
    const QString refusal = input.open(QIODevice::ReadOnly) ? choosePictureBytes(input.read(maxPictureBytes + 1))
                                                            : tr("The picture could not be read.");
    if (!refusal.isEmpty())
        SolidSnackBar::instance().show(refusal, false);
    return refusal;
}

QString SolidProfileEditorModel::choosePictureBytes(const QByteArray &bytes)
{
    // A size above maxPictureBytes means the read reached the limit plus one byte, so the file is
    // refused without decoding.
    if (bytes.size() > maxPictureBytes)
        return tr("Image must be smaller than 2 MB");
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // A small file can describe an enormous picture; it is decoded at a size the crop can
    // use instead of at the size it claims.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxDecodedSide || size.height() > maxDecodedSide))
        reader.setScaledSize(size.scaled(maxDecodedSide, maxDecodedSide, Qt::KeepAspectRatio));
    // A null image covers unknown formats and damaged data alike; the reader's reason is logged,
    // while the person sees one message.
    const QImage image = reader.read();
    if (image.isNull()) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidProfileEditor] picture refused: ") + reader.errorString();
        return tr("The picture could not be read.");
    }
    // The decoded picture is kept for crop, which clears it after a success.
    _cropImage = image;
    // The crop dialog shows a smaller copy: the crop is worked out in viewport pixels, so
    // the copy's size does not change what is cut.
    QByteArray preview;
    QBuffer previewBuffer(&preview);
    previewBuffer.open(QIODevice::WriteOnly);
    // boundedTo followed by KeepAspectRatio fits the copy within 1024 by 1024: a 3000 by 2000
    // picture gives 1024 by 683, while a smaller picture keeps its size.
    image.scaled(image.size().boundedTo(QSize(1024, 1024)), Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .save(&previewBuffer, "PNG");
    _cropSource = QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(preview.toBase64()));
    Q_EMIT changed();
    return {};
}

// Renders the picture as the crop viewport showed it into a square of avatarSide pixels,
// transparent outside the inscribed circle, as PNG; empty for a null image, a zoom of zero or
// below, or a failed encode.
QByteArray SolidProfileEditorModel::cropToCircle(const QImage &image, double zoom, double offsetX, double offsetY)
{
    if (image.isNull() || zoom <= 0)
        return {};
    // cover is the scale at which the picture just covers the square viewport: for 2000 by 1000
    // pixels it is the viewport side over 1000, so at zoom 1 the shorter side fills the viewport
    // and the longer side overflows.
    const double cover = std::max(double(cropViewport) / image.width(), double(cropViewport) / image.height());
    const double scale = cover * zoom;
    // Offsets and sizes are in viewport pixels; factor carries them over to avatar pixels.
    const double factor = double(avatarSide) / cropViewport;
    // The scaled picture is centred in the viewport and shifted by the offsets before factor is
    // applied.
    const QRectF target((cropViewport / 2.0 - image.width() * scale / 2 + offsetX) * factor,
                        (cropViewport / 2.0 - image.height() * scale / 2 + offsetY) * factor,
                        image.width() * scale * factor, image.height() * scale * factor);
    QImage out(avatarSide, avatarSide, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        // The painter ends when this block closes, before the image is saved.
        QPainter painter(&out);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath circle;
        circle.addEllipse(QRectF(0, 0, avatarSide, avatarSide));
        painter.setClipPath(circle);
        painter.drawImage(target, image);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!out.save(&buffer, "PNG"))
        return {};
    return png;
}

bool SolidProfileEditorModel::crop(double zoom, double offsetX, double offsetY)
{
    const QByteArray png = cropToCircle(_cropImage, zoom, offsetX, offsetY);
    if (png.isEmpty()) {
        qCInfo(lcTrellis).noquote() << "[SolidProfileEditor] Crop failed: the picture could not be rendered";
        SolidSnackBar::instance().show(tr("Failed to crop image"), false);
        return false;
    }
    _avatar = png;
    // A new picture undoes an earlier removal.
    _removed = false;
    // The full picture is dropped once it has been cut; after a failed crop it stays, so the crop
    // can be tried again.
    _cropImage = QImage();
    Q_EMIT changed();
    return true;
}

void SolidProfileEditorModel::save()
{
    if (!canSave())
        return;
    const auto &notifier = SolidProfileNotifier::instance();
    Change change;
    // Only what differs from the stored profile goes into the change.
    if (_public != notifier.isPublic())
        change.newPrivacy = _public ? SolidProfilePrivacy::isPublic : SolidProfilePrivacy::isPrivate;
    change.deleteAvatar = _removed;
    // A new picture is sent only when none was removed and it differs from the stored one.
    if (!_removed && !_avatar.isEmpty() && _avatar != notifier.avatar())
        change.newAvatar = _avatar;
    // The name is compared and stored trimmed.
    if (_name.trimmed() != notifier.displayNameText())
        change.newName = _name.trimmed();
    _saving = true;
    Q_EMIT changed();
    platform::then(
        applyChange(change), this,
        [this]() {
            _saving = false;
            // The removal has been carried out, so it is cleared; the edited values remain.
            _removed = false;
            Q_EMIT changed();
            Q_EMIT saved();
        },
        [this](std::exception_ptr failure) {
            // On failure the edits are kept and saved is not emitted, so the person can try again.
            _saving = false;
            Q_EMIT changed();
            const QString error = platform::describe(failure);
            qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidProfileEditor] Profile save error: ") + error;
            SolidSnackBar::instance().show(tr("Failed to save profile: %1").arg(error), false);
        });
}

} // namespace trellis
