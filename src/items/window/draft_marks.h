// Price-change draft mode: the fields whose pending draft value (the
// article's base row of Tormiral_BORRADOR) differs from what they show are
// marked dark red and bold, the draft value as their tool tip. Both item
// windows use it; the marks can be taken off again when another article is
// shown.
#pragma once

#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

namespace items::ventana {

// The marks put on fields, with what each field was before.
class MarcasBorrador {
public:
    // Marks the field (dark red, bold, `ayuda` as its tool tip); the first
    // mark of a field remembers its colour, weight and tool tip.
    void Marca(QWidget* campo, const std::string& ayuda);
    // Every marked field gets back its colour, weight and tool tip.
    void Quita();
    bool Vacias() const { return previos_.empty(); }

private:
    struct Previo {
        QPointer<QWidget> campo;
        QPalette paleta;
        QFont fuente;
        QString ayuda;
    };
    std::vector<Previo> previos_;
};

// Reads the draft base row of the article (`codigo` in its stored
// 25-character form) and marks every field of `campos` bound to one of its
// columns whose value differs (session::MarcaBorrador). A failing step is
// skipped; no row marks nothing.
void MarcaCambiosBorrador(const std::vector<QWidget*>& campos, const std::string& codigo, MarcasBorrador& marcas);

}  // namespace items::ventana
