#pragma once
// The first library's preview window of banded reports.
#include "platform/ui/preview_relatorio.h"

class TF_Preview : public TPreviewRelatorio {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *owner = nullptr) : TPreviewRelatorio(owner)
    {
        setObjectName(QStringLiteral("F_Preview"));
    }
};
