/*
 * Default display text: reads the field through the virtual Value and formats it with ValueText.
 */
#include "platform/report/report_pipeline.h"

#include "platform/report/display_text.h"

namespace vex::platform {

QString ReportPipeline::DisplayText(const QString &name) const
{
    return ValueText(Value(name), QString());
}

} // namespace vex::platform
