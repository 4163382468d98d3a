#pragma once
// A hint window the forms raise themselves (a text at a point of the screen, no caption), and
// the pause after which their timer hides it.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QLabel;

namespace vex::platform {

class HintController : public QObject {
    Q_OBJECT
public:
    explicit HintController(QObject *parent = nullptr);
    ~HintController() override;

    int HidePause() const { return hidePause_; }
    void SetHidePause(int milliseconds) { hidePause_ = milliseconds; }

    void ShowHint(const QString &text, const QPoint &globalPos);
    void HideHint();
    bool Showing() const;
    QString Text() const;

private:
    int hidePause_ = 5000;
    QString text_;
    QPointer<QLabel> window_;
};

} // namespace vex::platform
