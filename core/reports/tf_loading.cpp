/*
 * Covers a window with a message and a turning ring of dots. The constructor draws the frames once
 * and prepares a timer. ExecutaLoading dresses the overlay for one use, places it over the owner,
 * shows the first frame and starts the timer, whose ticks move the ring on through MostraQuadro.
 * The ticks arrive through the event loop, so the ring turns only while events are processed.
 */
#include "core/reports/tf_loading.h"

#include "platform/ui/geometria_janela.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Both the number of frames and the number of dots, so each frame lights a different dot; at 100
// ms a frame a full turn takes 800 ms.
constexpr int kQuadros = 8;
constexpr int kIntervaloMs = 100;

// A ring of dots, one of them lit, turning frame by frame.
std::vector<QImage> QuadrosOcupado()
{
    std::vector<QImage> quadros;
    for (int q = 0; q < kQuadros; ++q) {
        QImage quadro(48, 48, QImage::Format_ARGB32_Premultiplied);
        quadro.fill(Qt::transparent);
        QPainter pintor(&quadro);
        pintor.setRenderHint(QPainter::Antialiasing);
        for (int p = 0; p < kQuadros; ++p) {
            // Dot 2 of 8 is at a quarter turn, the point (24, 41); y grows downwards, so the lit
            // dot moves clockwise.
            const double angulo = 2 * M_PI * p / kQuadros;
            pintor.setBrush(p == q ? QColor(Qt::white) : QColor(128, 128, 128));
            pintor.setPen(Qt::NoPen);
            pintor.drawEllipse(QPointF(24 + 17 * std::cos(angulo), 24 + 17 * std::sin(angulo)), 4,
                               4);
        }
        quadros.push_back(quadro);
    }
    return quadros;
}

} // namespace

TF_Loading::TF_Loading(QWidget *owner) : Form(owner)
{
    setObjectName(QStringLiteral("F_Loading"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowOpacity(200 / 255.0);
    resize(716, 417);

    pnlMsg = new QLabel(QStringLiteral("Por favor aguarde. Processanando as informações..."), this);
    pnlMsg->setAlignment(Qt::AlignCenter);
    pnlMsg->setAutoFillBackground(true);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSize(16);
    fonte.setBold(true);
    pnlMsg->setFont(fonte);
    QPalette cores = pnlMsg->palette();
    cores.setColor(QPalette::Window, Qt::black);
    cores.setColor(QPalette::WindowText, Qt::white);
    pnlMsg->setPalette(cores);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlMsg);

    // Kept out of the layout, so ExecutaLoading has to place it by hand whenever it sizes the
    // window.
    imgLoading = new QLabel(pnlMsg);
    imgLoading->setAlignment(Qt::AlignCenter);
    imgLoading->setAttribute(Qt::WA_TranslucentBackground);
    imgLoading->resize(width(), 65);

    cxImageCollection1Item1 = QuadrosOcupado();
    animacao_ = new QTimer(this);
    animacao_->setInterval(kIntervaloMs);
    connect(animacao_, &QTimer::timeout, this,
            [this] { MostraQuadro((quadro_ + 1) % int(cxImageCollection1Item1.size())); });
}

void TF_Loading::ExecutaLoading(QWidget *AOwner, const QString &AMensagem, const QColor &ACorFundo,
                                quint8 ATransparencia)
{
    // Dividing by 255.0 keeps the fraction, as 200 gives about 0.78; a whole-number division would
    // give 0 for everything below 255.
    setWindowOpacity(ATransparencia / 255.0);
    pnlMsg->setText(AMensagem);
    QPalette cores = pnlMsg->palette();
    cores.setColor(QPalette::Window, ACorFundo);
    pnlMsg->setPalette(cores);

    setGeometry(AOwner->frameGeometry());
    // An owner not yet on screen may still be larger than the screen it is about to fit.
    vex::platform::AjustaJanelaATela(this);

    // Just below the centred message.
    imgLoading->setGeometry(0, pnlMsg->font().pointSize() + height() / 2, width(), 65);
    animacao_->stop();
    MostraQuadro(0);

    show();
    // Paints at once, without waiting for the event loop, which the long operation may keep from
    // running.
    repaint();
    if (cxImageCollection1Item1.size() >= 2)
        animacao_->start();
}

bool TF_Loading::Animando() const
{
    return animacao_->isActive();
}

void TF_Loading::MostraQuadro(int quadro)
{
    quadro_ = quadro;
    if (quadro < int(cxImageCollection1Item1.size()))
        imgLoading->setPixmap(QPixmap::fromImage(cxImageCollection1Item1[quadro]));
}
