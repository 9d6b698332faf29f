// The related documents of the standard item window: the list of files with
// comments that the window keeps for the article shown (DocumentosRelacionados:
// slot 0 always blank, one 200-character path and comment per slot, a removed
// document keeping its slot with a blank path), the list view ListView1 and
// the toolbar TbarDoc that adds, removes, opens and comments a document. The
// table Quendaril_REL is read when the article is shown; the window's save
// writes it back from the list.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QToolBar;
class QTreeWidget;
class QWidget;

namespace items::componentes {

struct DocumentoRelacionado {
    std::string ruta;           // RutaArchivo: blank when free or removed
    std::string observaciones;  // Observaciones
};

class PanelDocumentos : public QObject {
public:
    // Builds the list view and the toolbar inside `contenedor`; `codigo` gives
    // the text of the window's code field.
    PanelDocumentos(QWidget* contenedor, std::function<std::string()> codigo);

    QTreeWidget* ListView1 = nullptr;
    QToolBar* TbarDoc = nullptr;
    std::vector<DocumentoRelacionado> DocumentosRelacionados;

    // The list back to its single blank slot and the view emptied (Inicializa).
    void Reinicia();
    // The view from the list; a list holding only its blank slot, or the
    // documents of another article than the one in the code field, is first
    // read from Quendaril_REL for the article in the code field.
    void CargarComprobantesRelacionados();
    // Buttons counted from 1: add, remove, open, comment.
    void TbarDoc_ButtonClick(int Button);
    // Whether a slot counts as a document: its path, trimmed, is not blank.
    static bool EsDocumento(const DocumentoRelacionado& d);

private:
    void Agrega();
    void Elimina();
    void Ejecuta();
    void Comenta();
    // The path of the selected item, trimmed; empty when none is selected.
    std::string Seleccionado() const;

    std::function<std::string()> codigo_;
    // The code (trimmed) whose documents the list holds; empty while the list
    // was never read since the window was cleared.
    std::string deArticulo_;
};

// A text cut to the 200 characters of a slot's field.
std::string CampoDeDocumento(const std::string& texto);

}  // namespace items::componentes
