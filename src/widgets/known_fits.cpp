#include "known_fits.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QRawFont>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr qsizetype MostAnswers = 256; // past these, those of texts no longer shown are let go

QByteArray digest(const QByteArray& facts) {
    return QCryptographicHash::hash(facts, QCryptographicHash::Sha1).toHex();
}

// The label's face as found now.
QByteArray faceFound(const QLabel& label) {
    QByteArray facts;
    QDataStream out(&facts, QIODevice::WriteOnly);
    const QFontInfo found = label.fontInfo();
    out << QGuiApplication::platformName() << QString::fromLatin1(qVersion())
        << label.devicePixelRatioF() << found.family() << found.styleName() << found.pixelSize()
        << found.weight() << found.style() << QRawFont::fromFont(label.font()).fontTable("head");
    const QFontMetricsF metrics(label.font(), &label);
    out << metrics.ascent() << metrics.descent() << metrics.leading() << metrics.lineSpacing();
    // Hinting set otherwise moves a letter's advance off or onto whole pixels; a Latin letter's is
    // read without the face for another script.
    out << metrics.horizontalAdvance(u'M');
    return digest(facts);
}

// The text, its font as asked for, and the room it is laid out in.
QByteArray question(const QLabel& label, int room) {
    QByteArray facts;
    QDataStream out(&facts, QIODevice::WriteOnly);
    out << label.text() << label.font().key() << room << label.wordWrap();
    return digest(facts);
}

QByteArray key(const QLabel& label, int room) {
    return faceFound(label) + ' ' + question(label, room);
}

// The answers as the file holds them, read again whenever the file has changed.
class Answers {
public:
    const QHash<QByteArray, QSize>& current() {
        const QFileInfo file(knownFitsFile());
        if (file.lastModified() != modified || file.size() != size)
            read(file);
        return answers;
    }

    void keep(const QByteArray& key, const QSize& text) {
        if (current().size() >= MostAnswers)
            answers.clear();
        answers.insert(key, text);
        QDir().mkpath(QFileInfo(knownFitsFile()).path());
        QSaveFile out(knownFitsFile());
        if (!out.open(QIODevice::WriteOnly))
            return;
        for (auto answer = answers.cbegin(); answer != answers.cend(); ++answer)
            out.write(answer.key() + ' ' + QByteArray::number(answer->width()) + ' ' +
                      QByteArray::number(answer->height()) + '\n');
        if (out.commit())
            remember(QFileInfo(knownFitsFile()));
    }

private:
    void read(const QFileInfo& info) {
        answers.clear();
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n')) {
                const QList<QByteArray> fields = line.split(' ');
                if (fields.size() == 4)
                    answers.insert(fields[0] + ' ' + fields[1],
                                   QSize(fields[2].toInt(), fields[3].toInt()));
            }
        remember(info);
    }

    void remember(const QFileInfo& file) {
        modified = file.lastModified();
        size = file.size();
    }

    QHash<QByteArray, QSize> answers;
    QDateTime modified;
    qint64 size = -1;
};

Answers& answers() {
    static Answers kept;
    return kept;
}

} // namespace

std::optional<QSize> knownTextSize(const QLabel& label, int room) {
    const auto& known = answers().current();
    const auto answer = known.constFind(key(label, room));
    if (answer == known.cend())
        return std::nullopt;
    return *answer;
}

void rememberTextSize(const QLabel& label, int room, const QSize& text) {
    answers().keep(key(label, room), text);
}

QString knownFitsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/label-fits");
}
