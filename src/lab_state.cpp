#include "lab_state.h"

#include "circuit/derivations.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The format of the text: any build that writes these fields so reads the others' texts.
const QString Format = u"rheostat-lab-state/1"_s;

QString checksum(const QString& payload) {
    return QString::fromLatin1(
        QCryptographicHash::hash(payload.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The points a line of the plot may end at: a point of the graph for a position of the knob,
// or the pen's resting place, where a line begins after a tick by the keyboard.
bool plotReaches(QPoint point) {
    if (point == PenAtRest)
        return true;
    for (int left = SliderMin; left <= SliderMax; ++left)
        if (GraphPoint(left) == point)
            return true;
    return false;
}

QJsonArray pointArray(QPoint point) {
    return {point.x(), point.y()};
}

// Reads the payload's fields, each of the type and within the range the window gives it; any
// field missing, of another type or out of range spoils the whole.
class PayloadReader {
public:
    explicit PayloadReader(const QJsonObject& payload) : payload(payload) {}

    bool ok() const { return good; }

    int integer(const QString& key, int low, int high) {
        return integerOf(payload[key], low, high);
    }

    bool boolean(const QString& key) {
        const QJsonValue value = payload[key];
        check(value.isBool());
        return value.toBool();
    }

    QString text(const QString& key) {
        const QJsonValue value = payload[key];
        check(value.isString());
        return value.toString();
    }

    QJsonArray array(const QString& key) {
        const QJsonValue value = payload[key];
        check(value.isArray());
        return value.toArray();
    }

    // A point of the plot: two integers, a point the plot can reach.
    QPoint plotPoint(const QJsonArray& array, qsizetype first) {
        check(array.size() >= first + 2);
        const QPoint point(integerOf(array.at(first), 0, 1000),
                           integerOf(array.at(first + 1), 0, 1000));
        check(plotReaches(point));
        return point;
    }

    void check(bool condition) { good = good && condition; }

private:
    int integerOf(const QJsonValue& value, int low, int high) {
        const double number = value.toDouble(low - 1.0);
        check(value.isDouble() && number >= low && number <= high && number == int(number));
        return good ? int(number) : low;
    }

    QJsonObject payload;
    bool good = true;
};

std::optional<LabState> stateFromPayload(const QJsonObject& payload) {
    static const QStringList keys = {u"answers"_s, u"caret"_s,  u"focus"_s,  u"knob"_s,
                                     u"page"_s,    u"pen"_s,    u"plot"_s,   u"started"_s,
                                     u"switch"_s,  u"ticked"_s, u"verdict"_s};
    PayloadReader read(payload);
    read.check(payload.keys() == keys);
    LabState state;
    state.page = read.integer(u"page"_s, 1, 3);
    state.switchClosed = read.boolean(u"switch"_s);
    state.knobLeft = read.integer(u"knob"_s, SliderMin, SliderMax);
    state.plotTicked = read.boolean(u"ticked"_s);
    state.plotStarted = read.boolean(u"started"_s);
    const QJsonArray pen = read.array(u"pen"_s);
    read.check(pen.size() == 2);
    state.pen = read.plotPoint(pen, 0);
    for (const QJsonValue& line : read.array(u"plot"_s)) {
        const QJsonArray ends = line.toArray();
        read.check(line.isArray() && ends.size() == 4);
        state.plot.append(QLine(read.plotPoint(ends, 0), read.plotPoint(ends, 2)));
    }
    const QJsonArray answers = read.array(u"answers"_s);
    read.check(answers.size() == 3);
    for (qsizetype i = 0; i < answers.size() && i < 3; ++i) {
        read.check(answers.at(i).isString());
        // Any text: the field's own menu pastes past the key rule.
        state.answers[i] = answers.at(i).toString();
    }
    state.verdict = read.text(u"verdict"_s);
    read.check(state.verdict.isEmpty() ||
               std::find(Verdicts.begin(), Verdicts.end(), state.verdict) != Verdicts.end());
    state.focus = read.text(u"focus"_s); // whether that control takes the keyboard, it tells
    const auto field = std::find(AnswerFields.begin(), AnswerFields.end(), state.focus);
    const int longest = field == AnswerFields.end()
                            ? 0
                            : int(state.answers[std::distance(AnswerFields.begin(), field)].size());
    state.caret = read.integer(u"caret"_s, 0, longest);
    if (!read.ok())
        return std::nullopt;
    return state;
}

} // namespace

QString labStateText(const LabState& state) {
    QJsonArray plot;
    for (const QLine& line : state.plot)
        plot.append(QJsonArray{line.x1(), line.y1(), line.x2(), line.y2()});
    const QJsonObject payload{
        {u"page"_s, state.page},
        {u"switch"_s, state.switchClosed},
        {u"knob"_s, state.knobLeft},
        {u"ticked"_s, state.plotTicked},
        {u"started"_s, state.plotStarted},
        {u"pen"_s, pointArray(state.pen)},
        {u"plot"_s, plot},
        {u"answers"_s, QJsonArray{state.answers[0], state.answers[1], state.answers[2]}},
        {u"verdict"_s, state.verdict},
        {u"focus"_s, state.focus},
        {u"caret"_s, state.caret},
    };
    const QString text = QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    const QJsonObject record{
        {u"format"_s, Format}, {u"sha256"_s, checksum(text)}, {u"state"_s, text}};
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

std::optional<LabState> labStateFromText(const QString& text) {
    const QJsonObject record = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString payload = record[u"state"_s].toString();
    if (record[u"format"_s].toString() != Format ||
        record[u"sha256"_s].toString() != checksum(payload))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return stateFromPayload(document.object());
}
