// BvDbGrid's result columns: one probe row of the host's statement gives the
// default select list, the bracketed names, the date-column markers and the
// search-column combo.
#include <functional>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

#include "controls/pagedgrid/bv_db_grid.h"
#include "database/db_dll.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"

namespace controls::pagedgrid {

using platform::text::IContains;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

constexpr const char* kPlaceholderComa = "\xC3\xA2";  // â: the comma inside decimal(14,2)

bool EsFecha(ado::DataType t) { return t == ado::adDBTimeStamp; }
bool EsNumerica(ado::DataType t) { return t == ado::adNumeric || t == ado::adCurrency; }
bool SeOmite(ado::DataType t) { return t == ado::adLongVarWChar || t == ado::adLongVarBinary; }


void Agrega(std::string& destino, const std::string& primero, const std::string& despues) {
    destino += destino.empty() ? primero : despues;
}

// The probe's columns as the grid's select lists: `lista` names them,
// `campos` reads them (dates through the date format `f`; without a choice of
// columns, amounts as decimal(14,2) unless the statement makes them an
// alias), `fechas` holds the positions of the date columns shown. Long texts
// and binaries are left out. `ofrece` is told each name the search combo
// offers (without a choice only).
struct ListasDeCampos {
    std::string &lista, &campos, &fechas;
    std::function<void(const std::string&)> ofrece;
};
void ArmaListasDeCampos(const ado::Fields& columnas, bool sinEleccion, const std::string& f,
                        const std::function<bool(const std::string&)>& esAlias, ListasDeCampos& l) {
    const long n = columnas.Count();
    long mostrada = 0;  // position among the columns shown
    for (long i = 0; i < n; ++i) {
        const ado::Field fld = columnas[i];
        const std::string c = fld.Name();
        // The name as the select list writes it, whatever it holds.
        const std::string nombre = database::DB_Dll::NombreEntreCorchetes(c);
        const ado::DataType t = fld.Type();
        if (SeOmite(t)) continue;
        const bool fecha = EsFecha(t);
        Agrega(l.lista, "[", fecha || (sinEleccion && EsNumerica(t)) ? ",[" : ", [");
        l.lista += c + "]";
        if (sinEleccion) {
            l.ofrece(c);
            if (fecha) {
                l.fechas += "|" + std::to_string(mostrada) + "|";
                Agrega(l.campos, " CONVERT(NVARCHAR,", ", CONVERT(NVARCHAR,");
                l.campos += nombre + "," + f + ") AS " + nombre;
            } else if (EsNumerica(t) && !esAlias(c)) {
                Agrega(l.campos, std::string(" CONVERT(decimal(14") + kPlaceholderComa + "2),",
                       std::string(", CONVERT(Decimal(14") + kPlaceholderComa + "2),");
                l.campos += nombre + ") AS " + nombre;
            } else {
                Agrega(l.campos, "", ", ");
                l.campos += nombre;
            }
        } else if (fecha) {
            Agrega(l.campos, "convert(nvarchar,", ",convert(nvarchar,");
            l.campos += nombre + "," + f + ") as " + nombre;
        } else {
            Agrega(l.campos, "", ", ");
            l.campos += nombre;
        }
        ++mostrada;
    }
}

// The names of a choice of columns ("[A],[B],Id"), brackets and blanks off;
// the last one is the key column.
std::vector<std::string> NombresDeEleccion(const std::string& eleccion) {
    std::vector<std::string> nombres;
    for (const auto& pieza : platform::text::Partes(eleccion)) {
        std::string nombre;
        for (char ch : pieza)
            if (ch != '[' && ch != ']') nombre += ch;
        if (!Trim(nombre).empty()) nombres.push_back(Trim(nombre));
    }
    return nombres;
}

}  // namespace

void BvDbGrid::CargarCampos() {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    const bool sinEleccion = Trim(camposSel_).empty();
    // True when the statement writes the column as an alias of an expression.
    auto esAlias = [&](const std::string& c) {
        for (const auto& par : equivalencias_)
            if (!par.Valor.empty() && IEquals(par.Valor, database::DB_Dll::NombreEntreCorchetes(c))) return true;
        return false;
    };
    auto handler = [](const vb::ErrObject& e) -> vb::Resume { return session::RegistraError(e); };

    std::vector<vb::Step> pasos = {
        [&] {
            txtBuscar->setText(QString::fromUtf8("Ingrese el texto a buscar..."));
            QPalette p = txtBuscar->palette();
            p.setColor(QPalette::Text, platform::ui::ColorDeVB(2));
            txtBuscar->setPalette(p);
        },
        [&] { listaCampos_.clear(); },
        [&] {
            CboFiltroCampo->clear();
            CboFiltroCampo->addItem(QStringLiteral("Todos"));
        },
        [&] { campos_.clear(); },
        [&] {
            // The probe: the statement less its outer ORDER BY, one row read.
            std::string P = pagedgrid::SinOrderByExterno(sql_);
            rs.SetMaxRecords(1);
            db.AbrirRecordset(P, rs);
            if (rs.State() == ado::adStateOpen) filasLeidas_ += rs.RecordCount();
        },
        [&] {
            ListasDeCampos l{listaCampos_, campos_, columnasFecha_,
                             [&](const std::string& c) { CboFiltroCampo->addItem(QString::fromStdString(c)); }};
            ArmaListasDeCampos(rs.GetFields(), sinEleccion, std::to_string(formatDate_), esAlias, l);
        },
        [&] {
            const std::string K = primaryKey_.empty() ? "ID" : primaryKey_;
            if (sinEleccion) {
                if (!IContains(listaCampos_, "[ID],") && !IContains(listaCampos_, ", [ID]")) {
                    listaCampos_ += (listaCampos_.empty() ? "" : ", ") + K;
                    if (!IContains(campos_, "[" + primaryKey_ + "]")) campos_ += (campos_.empty() ? "" : ", ") + K;
                }
            } else if (!IContains(listaCampos_, "[ID],")) {
                campos_ += (campos_.empty() ? "" : ", ") + K;
                listaCampos_ += (listaCampos_.empty() ? "" : ", ") + K;
            }
        },
        [&] { db.CierraRecordset(rs); },
        [&] {
            if (sinEleccion) return;
            // The search combo from the choice; the last piece is the key column.
            for (const auto& nombre : NombresDeEleccion(listaCamposSel_))
                CboFiltroCampo->addItem(QString::fromStdString(nombre));
            if (CboFiltroCampo->count() > 1) CboFiltroCampo->removeItem(CboFiltroCampo->count() - 1);
        },
    };
    vb::RunSteps(pasos, handler);
}

}  // namespace controls::pagedgrid
