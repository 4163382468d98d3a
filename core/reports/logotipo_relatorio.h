#pragma once
// How the report bases get the company logo: through LogotipoEmpresa, unless a test installs
// another routine of the same shape (no arguments; a new image, or none).
#include <QImage>

#include <functional>
#include <memory>

namespace vex::platform {
class ReportImage;
}

using RotinaLogotipo = std::function<std::unique_ptr<QImage>()>;

// Installs the routine (an empty one brings back LogotipoEmpresa); returns the one replaced.
RotinaLogotipo InstalaRotinaLogotipo(RotinaLogotipo rotina);

// Loads the logo into a report image once per report: only while the image is printed and its
// tag is still 0 (the tag is set first, so a failed load is not tried again). Without a logo the
// image is left empty; any error is swallowed.
void CarregaLogotipoEmpresa(vex::platform::ReportImage &imagem);

// The picture the bases hold at design, until the company's logo replaces it.
QImage LogotipoDesenho();
