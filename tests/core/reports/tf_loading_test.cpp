// The busy overlay lies exactly over its window with the message, colour and opacity asked for,
// and its picture turns.
#include "core/reports/tf_loading.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

using namespace vex::platform;

TEST(LoadingTest, CoversTheWindowWithTheMessage)
{
    Form *janela = CreateForm<Form>();
    janela->setGeometry(100, 80, 640, 480);
    janela->Show();

    TF_Loading *overlay = CreateForm<TF_Loading>();
    // The default text is checked first, so the later comparison proves that the call replaced it.
    EXPECT_EQ(overlay->pnlMsg->text(), "Por favor aguarde. Processanando as informações...");
    overlay->ExecutaLoading(janela, "Gerando ordens de compra...", Qt::black, 170);

    EXPECT_TRUE(overlay->isVisible());
    // Frame geometry is compared, so the title bar and borders are covered as well as the client
    // area.
    EXPECT_EQ(overlay->frameGeometry(), janela->frameGeometry());
    EXPECT_EQ(overlay->pnlMsg->text(), "Gerando ordens de compra...");
    EXPECT_EQ(overlay->pnlMsg->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(overlay->pnlMsg->palette().color(QPalette::WindowText), QColor(Qt::white));
    // Opacity arrives on a scale of 0 to 255: 170 / 255 is about 0.667, and the tolerance allows
    // for rounding.
    EXPECT_NEAR(overlay->windowOpacity(), 170 / 255.0, 0.01);
    // The picture spans the full width and starts 16 below the middle; on an overlay 480 high that
    // is 240 + 16 = 256.
    EXPECT_EQ(overlay->imgLoading->geometry(),
              QRect(0, 16 + overlay->height() / 2, overlay->width(), 65));

    // The animation advances while events are processed.
    EXPECT_TRUE(overlay->Animando());
    const int primeiro = overlay->QuadroAtual();
    QElapsedTimer relogio;
    relogio.start();
    // Frames change only while events run. The limit of 2 seconds turns a stuck animation into a
    // failure instead of a hang.
    while (overlay->QuadroAtual() == primeiro && relogio.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_NE(overlay->QuadroAtual(), primeiro);

    overlay->Free();
    janela->Free();
}

// A picture of a single frame is shown still.
TEST(LoadingTest, SingleFramePictureDoesNotAnimate)
{
    Form *janela = CreateForm<Form>();
    janela->setGeometry(0, 0, 300, 200);
    TF_Loading *overlay = CreateForm<TF_Loading>();
    // Must come before ExecutaLoading, which decides whether to animate.
    overlay->cxImageCollection1Item1.resize(1);
    overlay->ExecutaLoading(janela, "Aguarde", QColor(Qt::darkBlue), 255);
    EXPECT_FALSE(overlay->Animando());
    EXPECT_EQ(overlay->size(), janela->frameGeometry().size());
    overlay->Free();
    janela->Free();
}
