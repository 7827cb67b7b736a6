// XShow: the transition picture control. Shows one picture over a background
// colour or picture and changes to the next picture with one of the 128
// transition effects of the renderer. The widget owns the timing, painting
// and input; the renderer only computes frames.
//
// Use, in this order: stop(), loadPicture(), the background
// (setBackColor() or loadBackgroundPicture() with setBackgroundPlacement()),
// setEffect(), setStretch()/setKeepProportions(), setFromScreen(true), start().
// Settings take effect at the next start(); the loaded picture stays loaded,
// so start() again replays it (with the flags then in force).
//
// Timing: one frame per display frame (60 a second when the screen does not
// tell its rate), each due at the transition's start plus a whole number of
// display frames, so the work of a frame does not stretch the period; the
// last frame is due exactly transitionMs() = 8000 / pace ms after the start. Pace 8 (the
// saver's, and the default) gives one second; 12 (the image browser's) two
// thirds of a second. Effect 0 ("Swap") shows the new picture at once.
//
//   idle --start(), effect 0--> idle (new picture shown)
//   idle --start()--> running --tick() reaches the end / stop() / resizeEvent()--> idle
//   running --start()--> running (the new transition starts from the frame on screen)
//
// Pan and zoom (setPanZoom): a picture's target frame is the first frame of
// its drift (Drift, drift.h), which moves once the picture is in, while
// the control is idle:
//   start() --> the drift aimed --start() with effect 0 / finishTransition() (runDrift())--> drifting
//   drifting --tick(): drawDriftFrame() draws the frame due into shown_--> drifting, or still at its end
//   drifting --start()--> running (the transition starts from the drift's frame on screen)
//
// Painting: a transition's frames are drawn straight into the window's back
// buffer when it fits (see drawIntoWindow), else into the frame on screen
// (shown_) and copied from there. Each tick asks for a repaint of only the
// rectangles the effect changed since the due frame before
// (updateChanged(), from Transition::damage), and Qt presents only what is
// repainted; a start from the frame on screen repaints nothing until its
// first change, and a drift's frame, drawn into shown_, repaints the whole
// control. Where the due frame is and what the window holds is one state
// (Painting):
//
//   Still --start()--> Due (effect 0, or no size: Still, the new picture in shown_)
//   Due / InWindow --paintEvent() of any part, drawIntoWindow()--> InWindow
//   Due / InWindow --paintEvent() that cannot draw in the window--> InShown
//   Due --currentFrame() (syncShown())--> InShown
//   InWindow --currentFrame() (syncShown())--> InShownAndWindow
//   InShownAndWindow --paintEvent()--> InShown
//   InShown --tick()--> Due      InShownAndWindow --tick()--> InWindow
//   any --tick() reaches the end / stop() / resizeEvent()--> Still
//   any --start()--> syncShown(), then Due (from the frame on screen)
//
// Caption: a text (the date the photo was taken) drawn over the still
// frame in the picture's lower right corner, last, by paintEvent(); never
// while a transition runs and never into shown_, so no transition moves it
// and the next one starts from the picture without it.
//
// Memory: the frame on screen, the frame a transition starts from, its
// target frame, the loaded picture and the one on screen (often the same),
// the background picture, and at most one picture prepared ahead.
#pragma once

#include <QDate>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/clock/timer.h"
#include "platform/xshow/render/renderer.h"
#include "platform/xshow/widget/drift.h"
#include "platform/xshow/widget/picture_caption.h"
#include "platform/xshow/widget/picture_decoder.h"
#include "platform/xshow/widget/picture_preparer.h"

namespace qv::xshow {

class XShow : public QWidget {
  Q_OBJECT

 public:
  explicit XShow(QWidget* parent = nullptr, clock::Clock& clock = clock::systemClock());
  ~XShow() override;

  // Background colour where the picture leaves room: red + 256 * green +
  // 65536 * blue, or 0x80000000 + n for system colour n. Default black.
  void setBackColor(int32_t colour);
  // Placement of the background picture: 0 centred, 2 stretched, 3 tiled.
  // Until it is given, a background picture covers the whole control.
  // Other values are refused (false) and change nothing.
  bool setBackgroundPlacement(int placement);

  void start();       // shows the loaded picture with the current effect
  void stop();        // ends the transition under way at its final frame
  bool busy() const;  // true while a transition runs

  void setStretch(bool on);          // true: fit the picture to the control; false: own size, centred
  void setKeepProportions(bool on);  // when stretching: keep the picture's proportions
  // Pan and zoom, in place of the fit flags: each picture covers the control,
  // prepared a little larger than it, and drifts and zooms slowly for
  // driftMs ms (kDefaultDriftMs until given) once it is in.
  static constexpr int kDefaultDriftMs = 10000;
  void setPanZoom(bool on) { panZoom_ = on; }
  void setDriftMs(int ms) { driftMs_ = ms; }
  bool setEffect(int effect);        // 0..127; other values are refused (false)
  int effect() const { return effect_; }
  QString effectName() const;        // display name of the current effect

  // Loads the picture for the next start. A file that cannot be read leaves
  // the previous picture and its sizes, and answers false.
  bool loadPicture(const QString& path);
  // Decodes `path` in the background for the control's present size and fit,
  // so that a later loadPicture(path) only takes the result.
  void preparePicture(const QString& path);
  // True once a picture prepared for `path` can be loaded without waiting.
  bool pictureReady(const QString& path) { return preparer_.ready(path); }
  // Pictures loaded or prepared from now on carry the date the photo was
  // taken, read beside their decoding (off this thread when prepared).
  void setReadPhotoDates(bool on) { readPhotoDates_ = on; }
  // The date the loaded picture was taken, when read and known.
  std::optional<QDate> pictureTaken() const;
  // The caption of the picture the next start() shows, drawn once its
  // transition has ended; "" draws none.
  void setCaption(const QString& text) { nextCaption_ = text; }
  // The caption of the picture on screen (the last start()'s).
  const QString& caption() const { return caption_.text(); }
  // Where the caption on screen lies: empty while a transition runs and
  // without a caption. Part of the damage when it comes and goes.
  QRect captionRect();
  // Loads the background picture (texture or gradient strip); same failure rule.
  bool loadBackgroundPicture(const QString& path);

  // The loaded picture's own size in pixels (upright), 0 before any load.
  int pictureWidth() const;
  int pictureHeight() const;

  // Speed of the transitions: one lasts 8000 / pace ms; clamped to 1..400.
  void setPace(int pace);
  int transitionMs() const { return 8000 / pace_; }
  // true: the next start begins from the frame on screen; false (default):
  // from the bare background, the new picture coming in over it.
  void setFromScreen(bool on) { fromScreen_ = on; }

  // The frame on screen now (empty before anything was shown).
  const Image& currentFrame();
  // How many transition frames were drawn straight into the window.
  int64_t framesDrawnInPlace() const { return framesDrawnInPlace_; }

 signals:
  void clicked();
  void keyPressed(int keyCode, int shift);
  void mouseButton(int button, int shift, int x, int y);
  void mouseMoved(int button, int shift, int x, int y);
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  using Picture = std::shared_ptr<const DecodedPicture>;
  struct LoadedPicture {
    QString path;
    Picture decoded;
  };
  // Everything the composed frame depends on.
  struct SceneParts {
    uint32_t backColor = 0xFF000000u;
    BackgroundPlacement placement = BackgroundPlacement::Cover;
    Fit fit = Fit::OwnSize;
    bool panZoom = false;
    Picture picture;
    Picture background;
  };

  Fit fit() const;
  DecodeTarget pictureTarget() const;
  DecodeTarget backgroundTarget() const;
  static void refit(LoadedPicture& slot, const DecodeTarget& target);
  void compose(const SceneParts& parts, bool withPicture, Image& out) const;
  void composeShown(Image& out);
  // Where the frame due on screen (at shownProgress_) is, and what the
  // window's buffer holds; see the diagram at the top.
  enum class Painting : uint8_t {
    Still,             // no transition under way: shown_ is the frame on screen
    Due,               // the due frame is drawn nowhere yet
    InWindow,          // the window holds the frame this transition drew into it last; shown_ is behind
    InShown,           // shown_ holds the due frame; the window holds nothing the transition drew there
    InShownAndWindow,  // shown_ holds the due frame and the window, drawn into, holds it too
  };

  // A transition's due frame is not in shown_ (Due, InWindow).
  bool shownBehind() const;
  void tick();
  void scheduleTick();
  void finishTransition();
  void runDrift();
  void drawDriftFrame();
  void syncShown();
  void updateChanged(double progress);
  bool drawIntoWindow();
  double frameIntervalMs() const;
  QRect pictureOnScreen() const;

  clock::Clock& clock_;
  std::unique_ptr<clock::Timer> timer_;
  PicturePreparer preparer_;

  uint32_t backColor_ = 0xFF000000u;
  BackgroundPlacement placement_ = BackgroundPlacement::Cover;
  bool stretch_ = false;
  bool keepProportions_ = true;
  int effect_ = 0;
  int pace_ = 8;
  bool fromScreen_ = false;
  bool panZoom_ = false;
  int driftMs_ = kDefaultDriftMs;
  bool readPhotoDates_ = false;
  QString nextCaption_;
  PictureCaption caption_;  // of the picture on screen
  LoadedPicture picture_;
  LoadedPicture background_;

  std::optional<SceneParts> onScreen_;  // what the frame on screen was composed from; none before the first start
  Image shown_, from_, target_;
  Painting painting_ = Painting::Still;
  double shownProgress_ = 0.0;  // of the due frame
  Damage damage_;               // where the last frame asked for changed
  int64_t framesDrawnInPlace_ = 0;
  std::optional<Transition> transition_;  // the one under way: held exactly while painting_ is not Still
  Drift drift_;                            // of the picture on screen, in pan and zoom
  int64_t startMs_ = 0;
  bool leftPressed_ = false;
};

}  // namespace qv::xshow
