#pragma once
// The busy overlay: a borderless, half-transparent window laid exactly over another, with a
// message and an animated busy picture, shown while a long operation runs.
#include "platform/ui/form.h"

#include <QColor>
#include <QImage>

#include <vector>

class QLabel;
class QTimer;

class TF_Loading : public vex::platform::Form {
    Q_OBJECT
public:
    explicit TF_Loading(QWidget *owner = nullptr);

    // components
    QLabel *pnlMsg;
    QLabel *imgLoading;
    std::vector<QImage> cxImageCollection1Item1; // the frames of the busy picture

    // Shows the overlay over AOwner with the message, the background colour and the opacity
    // (0 transparent to 255 opaque).
    void ExecutaLoading(QWidget *AOwner, const QString &AMensagem, const QColor &ACorFundo,
                        quint8 ATransparencia);

    bool Animando() const;
    int QuadroAtual() const { return quadro_; }

private:
    void MostraQuadro(int quadro);

    QTimer *animacao_;
    int quadro_ = 0;
};
