#ifndef VARNEL_UI_STARTUPACTIVATION_H
#define VARNEL_UI_STARTUPACTIVATION_H

#include <QObject>
#include <QPointer>

class QWidget;

/// The activation of a window that Varnel shows at start-up on its own. The window is shown without
/// taking the focus; once it is on screen, it is activated only when the window in front is still the
/// one that was in front when Varnel was launched. On a loaded machine the window can appear seconds
/// after the launch: a window the user activated meanwhile keeps the focus and their typing.
class StartUpActivation : public QObject {
    Q_OBJECT
public:
    /// Shows `window` and activates it once it is exposed, unless another program's window came to the
    /// front since the launch, when `windowInFrontAtLaunch` was in front.
    static void showWithoutTakingFocusFromOthers(QWidget* window, quint64 windowInFrontAtLaunch);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StartUpActivation(QWidget* window, quint64 windowInFrontAtLaunch);
    void activateUnlessFocusMoved();

    QPointer<QWidget> window_;
    quint64 windowInFrontAtLaunch_;
};

#endif
