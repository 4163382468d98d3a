#pragma once
// A read-only label showing a field's display text.
#include "platform/ui/db_control.h"

#include <QLabel>

namespace vex::platform {

class DBText : public DBControl<QLabel> {
    Q_OBJECT
public:
    explicit DBText(QWidget *parent = nullptr);

private:
    void LoadField();
};

} // namespace vex::platform
