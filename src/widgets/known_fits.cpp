#include "known_fits.h"

#include "platform/font_list_loading.h"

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

// Where fontconfig lists the fonts: the list as read, and the advance of a letter in the
// application's font (loaded before any label), which hinting set otherwise moves off or onto
// whole pixels. Read once.
const QByteArray& fontsRead() {
    static const QByteArray read = [] {
        const QByteArray& list = fontListRead();
        if (list.isEmpty())
            return QByteArray();
        QByteArray facts;
        QDataStream out(&facts, QIODevice::WriteOnly);
        out << list << QFontMetricsF(QGuiApplication::font()).horizontalAdvance(u'M');
        return digest(facts);
    }();
    return read;
}

// The label's face as found now. Where fontconfig lists the fonts, the list as read, with the
// font asked for, tells which face Qt finds, without loading it; elsewhere the face found.
QByteArray faceFound(const QLabel& label) {
    QByteArray facts;
    QDataStream out(&facts, QIODevice::WriteOnly);
    out << QGuiApplication::platformName() << QString::fromLatin1(qVersion())
        << label.devicePixelRatioF() << label.logicalDpiY();
    if (!fontsRead().isEmpty()) {
        out << fontsRead() << label.font().key();
        return digest(facts);
    }
    const QFontInfo found = label.fontInfo();
    out << found.family() << found.styleName() << found.pixelSize() << found.weight()
        << found.style() << QRawFont::fromFont(label.font()).fontTable("head");
    const QFontMetricsF metrics(label.font(), &label);
    out << metrics.ascent() << metrics.descent() << metrics.leading() << metrics.lineSpacing();
    // Hinting set otherwise moves a letter's advance off or onto whole pixels; a Latin letter's is
    // read without the face for another script.
    out << metrics.horizontalAdvance(u'M');
    return digest(facts);
}

// The text, its font as asked for, the room it is laid out in and the lines its box holds.
QByteArray question(const QLabel& label, int room) {
    QByteArray facts;
    QDataStream out(&facts, QIODevice::WriteOnly);
    out << label.text() << label.font().key() << room << label.height() << label.wordWrap();
    return digest(facts);
}

// A fit as kept: the stretch it was condensed to, the text's size, and the face it fitted in.
struct Fit {
    int stretch;
    QSize text;
    QByteArray face;
};

// The fits as the file holds them, read again whenever the file has changed.
class Fits {
public:
    const QHash<QByteArray, Fit>& current() {
        const QFileInfo file(knownFitsFile());
        if (file.lastModified() != modified || file.size() != size)
            read(file);
        return fits;
    }

    void keep(const QByteArray& key, const Fit& fit) {
        if (current().size() >= MostAnswers)
            fits.clear();
        fits.insert(key, fit);
        QDir().mkpath(QFileInfo(knownFitsFile()).path());
        QSaveFile out(knownFitsFile());
        if (!out.open(QIODevice::WriteOnly))
            return;
        for (auto kept = fits.cbegin(); kept != fits.cend(); ++kept)
            out.write(kept.key() + ' ' + QByteArray::number(kept->stretch) + ' ' +
                      QByteArray::number(kept->text.width()) + ' ' +
                      QByteArray::number(kept->text.height()) + ' ' + kept->face + '\n');
        if (out.commit())
            remember(QFileInfo(knownFitsFile()));
    }

private:
    void read(const QFileInfo& info) {
        fits.clear();
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n')) {
                const QList<QByteArray> fields = line.split(' ');
                if (fields.size() == 6)
                    fits.insert(fields[0] + ' ' + fields[1],
                                {fields[2].toInt(), QSize(fields[3].toInt(), fields[4].toInt()),
                                 fields[5]});
            }
        remember(info);
    }

    void remember(const QFileInfo& file) {
        modified = file.lastModified();
        size = file.size();
    }

    QHash<QByteArray, Fit> fits;
    QDateTime modified;
    qint64 size = -1;
};

Fits& fits() {
    static Fits kept;
    return kept;
}

} // namespace

FitQuestion::FitQuestion(const QLabel& label, int room)
    : face(faceFound(label)), key(face + ' ' + question(label, room)) {
}

std::optional<QSize> FitQuestion::knownAnswer(QLabel& label) const {
    const auto& known = fits().current();
    const auto fit = known.constFind(key);
    if (fit == known.cend())
        return std::nullopt;
    const QFont asked = label.font();
    if (fit->stretch == asked.stretch())
        return fit->face == face ? std::optional(fit->text) : std::nullopt;
    QFont condensed = asked;
    condensed.setStretch(fit->stretch);
    label.setFont(condensed);
    if (faceFound(label) == fit->face)
        return fit->text;
    label.setFont(asked);
    return std::nullopt;
}

void FitQuestion::remember(const QLabel& label, const QSize& text) const {
    fits().keep(key, {label.font().stretch(), text, faceFound(label)});
}

QString knownFitsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/label-fits");
}
