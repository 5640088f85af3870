#pragma once

#include <QHashFunctions>
#include <QLine>
#include <QList>

#include <unordered_set>

// Lines, each once, in the order each was first added; found again at once however many there
// are.
class LineSet {
public:
    LineSet() = default;
    explicit LineSet(const QList<QLine>& lines) {
        for (const QLine& line : lines)
            add(line);
    }

    // Whether the line is new.
    bool add(QLine line) {
        if (!known.insert(line).second)
            return false;
        inOrder.append(line);
        return true;
    }
    void clear() {
        known.clear();
        inOrder.clear();
    }
    const QList<QLine>& lines() const { return inOrder; }

private:
    struct Hash {
        size_t operator()(QLine line) const {
            return qHashMulti(0, line.x1(), line.y1(), line.x2(), line.y2());
        }
    };
    std::unordered_set<QLine, Hash> known;
    QList<QLine> inOrder;
};
