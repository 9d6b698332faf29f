// The option choosers of the engine: the list dialog filled with texts instead
// of a statement's rows.
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>
#include <QComboBox>
#include <QPushButton>

#include <fstream>
#include <functional>

#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/lookup_engine.h"
#include "platform/suite/ansi_text.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "session/file_helpers.h"
#include "platform/vb/resume.h"

namespace lookup {

namespace ui = platform::ui;

namespace {

// Loads the dialog for `Titulo`, adds the rows `filas` gives (text, ticked),
// sizes it and shows it modally. `largo` starts as the longest text counted.
void Elegir(Lib_FrmCons3& frm, const std::string& Titulo, bool marcas,
            const std::vector<std::pair<std::string, bool>>& filas, size_t largo) {
    // The statement is emptied before Form_Load, so the dialog loads with no query of its own.
    // Each ResumeNext covers one group of steps, so a failure in one group still lets the next
    // ones run.
    vb::ResumeNext([&] {
        frm.sql.clear();
        frm.Form_Load();
    });
    // Statement and connection are cleared again after loading, which leaves `filas` as the source
    // of the rows. The title doubles as the column header and as CampoDevuelto, so the value
    // handed back is that of the one column.
    vb::ResumeNext([&] {
        frm.setWindowTitle(QString::fromStdString(Titulo));
        frm.CmdNueva->hide();
        frm.OrdenarPorLwv = true;
        frm.sql.clear();
        frm.gConnString.clear();
        frm.CampoDevuelto = Titulo;
        frm.CheckBoxes = marcas;
    });
    vb::ResumeNext([&] {
        const int ancho = frm.ListView1->width();
        frm.CmbSearch[0]->resize(ancho, frm.CmbSearch[0]->height());
        frm.ListView1->clear();
        frm.ListView1->setColumnCount(1);
        frm.ListView1->setHeaderLabels({QString::fromStdString(Titulo)});
        frm.ListView1->header()->resizeSection(0, ancho);
    });
    // Each row has its own ResumeNext, so one that fails does not stop the rest. The list is the
    // parent of the item and owns it.
    for (const auto& opcion : filas) {
        vb::ResumeNext([&] {
            const auto& [texto, marcada] = opcion;
            auto* fila = new QTreeWidgetItem(frm.ListView1, {QString::fromStdString(texto)});
            // Qt draws a box once a check state is set, so plain menus skip this and show none.
            if (marcas) {
                fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
                fila->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
            }
        });
    }
    vb::ResumeNext([&] { frm.AplicaOrden(); });
    // Allows 120 twips a character, up to the width of the screen: a longest text of 30 asks for
    // 3600.
    vb::ResumeNext([&] {
        const double pantalla = ui::PixelsToTwips(QGuiApplication::primaryScreen()->geometry().width());
        const double ancho = static_cast<double>(largo) * 120;
        frm.AnchoVentana(ancho < pantalla ? ancho : pantalla);
    });
    ui::ShowModal(frm, "Lib_FrmCons3");
}

// Counts ANSI bytes instead of UTF-8 ones, so an accented letter weighs 1 and not 2 in the width.
size_t Largo(const std::string& utf8) { return platform::suite::Utf8AAnsi(utf8).size(); }

}  // namespace

std::string Lib_ClsCons3::MenuOpciones(const std::string& Titulo, const std::vector<std::string>& Opc) {
    Lib_FrmCons3 frm;
    std::vector<std::pair<std::string, bool>> filas;
    size_t largo = Largo(Titulo);
    for (const auto& o : Opc) {
        filas.emplace_back(o, false);
        largo = std::max(largo, Largo(o));
    }
    Elegir(frm, Titulo, false, filas, largo);
    // Copied before Form_Unload, while the dialog still holds the choice.
    std::string r = frm.ValorDevuelto;
    vb::ResumeNext([&] { frm.Form_Unload(); });
    return r;
}

std::string Lib_ClsCons3::CheckOpciones(const std::string& Titulo, const RefColeccion& /*CmpsDevueltos*/,
                                        const std::vector<std::string>& Opc) {
    Lib_FrmCons3 frm;
    std::vector<std::pair<std::string, bool>> filas;
    size_t largo = Largo(Titulo);
    for (const auto& o : Opc) {
        // "1Rojo" gives a ticked row "Rojo", "0Azul" an unticked "Azul", and an empty text an
        // empty unticked row.
        filas.emplace_back(o.empty() ? std::string() : o.substr(1), !o.empty() && o[0] == '1');
        largo = std::max(largo, Largo(o));
    }
    Elegir(frm, Titulo, true, filas, largo);
    // The engine takes a share of the dialog's collection, which therefore outlives the local
    // form.
    Valores = frm.Valores;
    vb::ResumeNext([&] { frm.Form_Unload(); });
    return {};
}

std::string Lib_ClsCons3::ConsultaDesdeArchivo(const std::string& Titulo, const std::string& QueArchivo,
                                               const std::string& /*Separador*/) {
    if (!session::ExisteArchivo(QueArchivo)) {
        ui::MsgBox("No existe el archivo " + QueArchivo + " que desea consultar consulta ", ui::vbOKOnly, "Quendaril");
        return {};
    }
    Lib_FrmCons3 frm;
    std::vector<std::pair<std::string, bool>> filas;
    size_t largo = Largo(Titulo);
    vb::ResumeNext([&] {
        std::ifstream f(QueArchivo, std::ios::binary);
        std::string linea;
        while (std::getline(f, linea)) {
            // Binary reading keeps the carriage return of a CRLF line, so it is dropped here.
            if (!linea.empty() && linea.back() == '\r') linea.pop_back();
            largo = std::max(largo, linea.size());
            // Decided line by line: valid UTF-8 stays as it is, anything else is converted from
            // ANSI.
            if (!platform::suite::EsUtf8Valido(linea)) linea = platform::suite::AnsiAUtf8(linea);
            filas.emplace_back(linea, false);
        }
    });
    Elegir(frm, Titulo, false, filas, largo);
    std::string r = frm.ValorDevuelto;
    vb::ResumeNext([&] { frm.Form_Unload(); });
    return r;
}

}  // namespace lookup
