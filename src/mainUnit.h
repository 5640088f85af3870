#pragma once

#include "circuit/circuit_state.h"
#include "circuit/readings_text.h"
#include "lab_state.h"
#include "scene/line_set.h"
#include "scene/scene_pictures.h"
#include "scene/title_pictures.h"

#include <QLine>
#include <QList>
#include <QWidget>

#include <array>
#include <future>
#include <memory>

class AssistedKeyboard;

namespace Ui {
class TForm1;
}

// The lab's one window: three stacked pages above a bar of five buttons.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    const CircuitState& circuit() const { return Circuit; }

    // Redraws the whole experiment scene from the switch and the knob.
    void paint_st();

    // What the pupil has done so far; and the window brought to a state of another run, unless
    // the state names a control with the keyboard that cannot take it: then the window is left
    // as it is, and false returned.
    LabState labState() const;
    bool restore(const LabState& state);

protected:
    bool event(QEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void showPictures(const TitlePictures& title);
    void makeGlowBitmaps();
    void followScreenResolution();
    void useRenderedPictures();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();

    void Ed_cenKeyPress(QChar& Key);
    void Ed_pokKeyPress(QChar& Key);
    void Ed_predKeyPress(QChar& Key);

    void Img_linejMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void Img_linejMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint at);
    void Img_linejMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void Img_linejPlaceAsked(int left);
    void moveKnobTo(int left);
    void Img_vklClick();
    void CBox1MouseUp();

    QWidget* keyboardControl(const QString& name) const;
    void showPage(int page);
    void prepareForFirstSight(QWidget& page);
    void showVerdict(const QString& verdict);

    SceneSight sight() const;
    void tellChange(const SceneSight& before);
    void describeScene();
    void tell(const QString& news);
    void describePlot();

    void ClearGraph();
    void ExtendGraph();
    void redrawGraph();

    // The pictures at the screen's resolution, being drawn off the window's thread.
    struct Pictures {
        ScenePictures scene;
        TitlePictures title;
    };

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<AssistedKeyboard> assistedKeyboard; // the knob and the switch
    ScenePictures pictures;
    CircuitState Circuit;
    QImage Img_c; // the latest glow of the lamp
    // Each line of the plot since the last wipe, once: the plot is a union of red lines, and
    // drawing them again redraws it at another resolution.
    LineSet PlotLines;
    PlotSummary plotSummary;         // what they show, told to a screen reader
    SceneSight sightAtPress{};       // the scene as a drag of the knob found it
    std::array<bool, 3> pageSeen{};  // each page, once it has been shown
    std::future<Pictures> rendering; // last, so that it is waited for before anything goes
};
