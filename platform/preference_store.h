#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace platform {

// The device's key-value preference store: one SQLite table under the XDG data folder
// (XDG_DATA_HOME, else ~/.local/share) in "tidings/preferences.sqlite". Every write is
// its own transaction, so a crash mid-save leaves the old value or the new, never half,
// and two running copies of the app take turns instead of overwriting the file.
class PreferenceStore {
public:
    // The process-wide store, opened at first use.
    static PreferenceStore &instance();
    // Closes the process-wide store so that the next instance() reads the folder again
    // (tests use it to stand for a restart).
    static void reopen();

    explicit PreferenceStore(const QString &filePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<double> getNumber(const QString &key) const;
    bool contains(const QString &key) const;

    void setString(const QString &key, const QString &value);
    void setBool(const QString &key, bool value);
    void setNumber(const QString &key, double value);
    void remove(const QString &key);

    const QString &filePath() const { return _path; }

    // The folder that holds the app's local data.
    static QString dataFolder();

private:
    QVariant read(const QString &key) const;
    void write(const QString &key, const QVariant &value);

    QString _path;
    QString _connection;
};

} // namespace platform
