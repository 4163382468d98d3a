#pragma once
// The quotation request of one participant, grouped by supplier, in its two layouts: printed
// (with the company logo and two-line column headings) and as a file attached to the e-mail
// (no logo, one-line headings). A4 portrait, margins 6.35 mm.
#include <memory>

namespace vex::platform {
class Report;
class ReportPipeline;
} // namespace vex::platform

enum class LayoutProposta { Impresso, Arquivo };

// The report over the lines of the request (the columns of SqlProposta). The printed layout's
// logo image is named "imgLogotipo"; the supplier's state registration caption and value
// "lblInscricaoEstadual" and "txtInscricaoEstadual".
std::unique_ptr<vex::platform::Report> CriaRelatorioProposta(LayoutProposta layout,
                                                             vex::platform::ReportPipeline *linhas);
