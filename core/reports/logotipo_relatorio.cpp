/*
 * Holds one logo routine for the whole process and uses it to fill the picture of a report image.
 * The image's own tag remembers the attempt, so several print events can ask for the logo and the
 * routine runs for one of them at most.
 */
#include "core/reports/logotipo_relatorio.h"

#include "core/routines/u_orbeq.h"
#include "platform/report/report_items.h"

#include <QPainter>

namespace {

RotinaLogotipo &Rotina()
{
    static RotinaLogotipo rotina = LogotipoEmpresa;
    return rotina;
}

} // namespace

RotinaLogotipo InstalaRotinaLogotipo(RotinaLogotipo rotina)
{
    RotinaLogotipo anterior = Rotina();
    Rotina() = rotina ? std::move(rotina) : RotinaLogotipo(LogotipoEmpresa);
    return anterior;
}

void CarregaLogotipoEmpresa(vex::platform::ReportImage &imagem)
{
    if (!imagem.visible || imagem.tag != 0)
        return;
    imagem.tag = 1;
    try {
        const std::unique_ptr<QImage> logotipo = Rotina()();
        imagem.picture = logotipo ? *logotipo : QImage();
    } catch (...) {
        // The report prints on without the logo; the user is not told.
    }
}

QImage LogotipoDesenho()
{
    QImage desenho(146, 47, QImage::Format_RGB32);
    desenho.fill(QColor(0xe0, 0xe0, 0xe0));
    QPainter pintor(&desenho);
    pintor.setPen(QColor(0x80, 0x80, 0x80));
    // The outline falls one pixel past a rectangle's right and bottom edges, so 146 by 47 is drawn
    // as 145 by 46 to stay inside.
    pintor.drawRect(desenho.rect().adjusted(0, 0, -1, -1));
    return desenho;
}
