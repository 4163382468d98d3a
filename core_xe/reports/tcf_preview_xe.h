#pragma once
// The preview window of a banded report of the second library (the order report): created by its
// caller for one report, shown modally by Execute and freed by the caller.
#include "platform/ui/preview_relatorio.h"

class TCF_PreviewXE : public TPreviewRelatorio {
    Q_OBJECT
public:
    explicit TCF_PreviewXE(QWidget *owner = nullptr) : TPreviewRelatorio(owner)
    {
        setObjectName(QStringLiteral("CF_PreviewXE"));
    }
};
