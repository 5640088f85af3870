#pragma once

#include <QLine>
#include <QList>
#include <QPoint>
#include <QString>

#include <array>
#include <optional>

// Everything of the lab window the pupil can see and change, as one value: what the window shows
// is a function of it. Its text form carries a format tag and a checksum; a text that is damaged,
// of another format or holds a value the window could never come to is refused whole.
struct LabState {
    int page = 1; // 1 the title page, 2 the procedure, 3 the experiment
    bool switchClosed = false;
    int knobLeft = 0;
    bool plotTicked = false; // the box "Отображать график"
    bool plotStarted = false;
    QPoint pen;
    QList<QLine> plot; // each line drawn since the last wipe, once
    std::array<QString, 3> answers;
    QString verdict; // empty, or one of the texts of Verdicts
    QString focus;   // the name of the control with the keyboard, or empty
    int caret = 0;   // in the focused answer field

    bool operator==(const LabState&) const = default;
};

// The texts a check shows: right, then wrong.
inline const std::array<QString, 2> Verdicts = {QStringLiteral("Правильно"),
                                                QStringLiteral("Неправильно")};

// The answer fields, by name, in the order of `answers`.
inline const std::array<QString, 3> AnswerFields = {
    QStringLiteral("Ed_cen"), QStringLiteral("Ed_pok"), QStringLiteral("Ed_pred")};

QString labStateText(const LabState& state);
std::optional<LabState> labStateFromText(const QString& text);
