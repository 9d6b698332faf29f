// What the two item windows' form builders share: a page added to a tab
// control, and a container of fields laid out in pairs of caption and field
// (with the description label, where there is one, beside the field).
#pragma once

#include <QString>

#include <map>
#include <vector>

#include "items/window/field_map.h"

class QColor;
class QGridLayout;
class QPushButton;
class QTabWidget;
class QWidget;

namespace items::ventana {

// "txtFields(3)": the object name of a control array's element.
inline QString Indexado(const char* arreglo, int i) { return QString("%1(%2)").arg(arreglo).arg(i); }

// A container of fields laid out in `columnas` pairs of caption and field.
struct Contenedor {
    QGridLayout* grilla = nullptr;
    int columnas = 2;
    int n = 0;
    void Agrega(QWidget* leyenda, QWidget* campo, QWidget* descripcion);
};

// The containers of the field map's places a window has.
using LugaresFormulario = std::map<Lugar, Contenedor>;

// A button named `nombre` captioned `texto` (UTF-8).
QPushButton* Boton(const char* nombre, const char* texto, QWidget* padre);
// A new page of `tab` with its caption.
QWidget* Pagina(QTabWidget* tab, const QString& leyenda);
// The container's pairs laid out again in their order, the pair holding
// one of `campos` on a row of its own with its field and description across it;
// with `rellenaHueco` the pairs after it fill the row it would leave short.
void PonEnFilaEntera(Contenedor& c, const std::vector<const QWidget*>& campos, bool rellenaHueco = false);
// A container on `padre` whose fields share the width alike; captions take theirs.
Contenedor Grilla(QWidget* padre, int columnas);
// The field's background (the focused field's configured colour, white when left).
void FondoCampo(QWidget* campo, const QColor& color);

}  // namespace items::ventana
