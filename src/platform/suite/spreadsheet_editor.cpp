/*
 * Reads a whole query into a flat list of texts, then loads a grid from that list and brings the
 * window to the front. The database work comes first and is closed before the grid is touched, so
 * an error while reading leaves the previous content in place. Column widths are measured last,
 * from the texts the grid then holds.
 */
#include "platform/suite/spreadsheet_editor.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/util/shared_instance.h"

namespace platform::suite {
namespace {

// Widest text a column is sized for, in characters; longer texts are cut on screen.
constexpr int kAnchoMaximoCaracteres = 40;

}  // namespace

EditorPlanilla::EditorPlanilla(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EditorPlanilla"));
    // Qt's parent ownership deletes the grid with this window, so the raw pointer needs no delete.
    grilla_ = new ui::FlexGrid(this);
    grilla_->setObjectName(QStringLiteral("grilla"));
    grilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(grilla_);
    resize(900, 560);
}

void EditorPlanilla::Abrir(const std::string& consulta, const std::string& cadenaConexion,
                           const std::string& titulo, const std::string& clave) {
    ado::Connection cn;
    cn.Open(cadenaConexion);
    ado::Recordset rs;
    rs.Open(consulta, cn, ado::adOpenStatic, ado::adLockReadOnly);

    const ado::Fields campos = rs.GetFields();
    const long n = campos.Count();
    std::optional<long> indiceClave;
    // A blank clave skips the search; with duplicate names the first match wins.
    for (long i = 0; i < n && !text::Trim(clave).empty(); ++i) {
        if (text::IEquals(campos[i].Name(), text::Trim(clave))) {
            indiceClave = i;
            break;
        }
    }
    // Column 0 is the grid's fixed column: the key, or the row number.
    std::vector<long> orden;
    // With no key, indiceClave is empty and differs from each i, so all columns stay. With columns
    // A, ID, B and key "id", orden is {0, 2} and cols is 3.
    for (long i = 0; i < n; ++i) {
        if (i != indiceClave) orden.push_back(i);
    }
    const int cols = static_cast<int>(orden.size()) + 1;

    std::vector<std::string> celdas;
    celdas.push_back(indiceClave ? campos[*indiceClave].Name() : std::string());
    for (long i : orden) celdas.push_back(campos[i].Name());
    // Counts the heading row, so before the increment it equals the data row's number: 1 for the
    // first.
    int filas = 1;
    while (!rs.Eof()) {
        celdas.push_back(indiceClave ? campos[*indiceClave].GetValue().AsText() : std::to_string(filas));
        for (long i : orden) celdas.push_back(campos[i].GetValue().AsText());
        ++filas;
        rs.MoveNext();
    }
    rs.Close();
    cn.Close();

    // celdas holds filas * cols texts, row by row; a query without rows leaves just the headings.
    grilla_->Fill(filas, cols, std::move(celdas));
    const QFontMetrics fm(grilla_->font());
    for (int c = 0; c < cols; ++c) {
        int ancho = 0;
        for (int r = 0; r < filas; ++r) {
            QString texto = QString::fromStdString(grilla_->TextMatrix(r, c));
            if (texto.size() > kAnchoMaximoCaracteres) texto.truncate(kAnchoMaximoCaracteres);
            ancho = std::max(ancho, fm.horizontalAdvance(texto));
        }
        // Even a column of empty texts keeps 16 pixels.
        grilla_->SetColWidth(c, static_cast<long>(ui::PixelsToTwips(ancho + 16)));
    }
    setWindowTitle(QString::fromStdString(titulo));
    // The window may already be open behind others, where show alone would not bring it forward.
    show();
    raise();
    activateWindow();
}

EditorPlanilla& gEditorPlanilla() { return platform::InstanciaCompartida<EditorPlanilla>::Obtiene(); }

void LiberaEditorPlanilla() { platform::InstanciaCompartida<EditorPlanilla>::Libera(); }

}  // namespace platform::suite
