/*
 * Binds a key to a button through an event filter that installs itself on the edit and belongs to
 * it, so creating the object is the whole setup.
 */
#pragma once
// F3 in a look-up edit clicks its search button.
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QToolButton>
#include <QWidget>

class TeclaPesquisa : public QObject {
public:
    TeclaPesquisa(QWidget *edit, QToolButton *botao) : QObject(edit), botao_(botao)
    {
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3) {
            botao_->click();
            // Consumes the key; other events go on to the edit.
            return true;
        }
        return false;
    }

private:
    QToolButton *botao_;
};
