// BvDbGrid's result columns: one probe row of the host's statement gives the
// default select list, the bracketed names, the date-column markers and the
// search-column combo.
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

}  // namespace

void BvDbGrid::CargarCampos() {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    const bool sinEleccion = Trim(camposSel_).empty();
    const std::string f = std::to_string(formatDate_);
    // True when the statement writes the column as an alias of an expression.
    auto esAlias = [&](const std::string& c) {
        for (const auto& par : equivalencias_)
            if (!par.Valor.empty() && IEquals(par.Valor, database::DB_Dll::NombreEntreCorchetes(c))) return true;
        return false;
    };
    auto agrega = [](std::string& destino, const std::string& primero, const std::string& despues) {
        destino += destino.empty() ? primero : despues;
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
            ado::Fields campos = rs.GetFields();
            const long n = campos.Count();
            long mostrada = 0;  // position among the columns shown
            for (long i = 0; i < n; ++i) {
                const ado::Field fld = campos[i];
                const std::string c = fld.Name();
                // The name as the select list writes it, whatever it holds.
                const std::string n = database::DB_Dll::NombreEntreCorchetes(c);
                const ado::DataType t = fld.Type();
                if (SeOmite(t)) continue;
                if (sinEleccion) {
                    CboFiltroCampo->addItem(QString::fromStdString(c));
                    if (EsFecha(t)) {
                        columnasFecha_ += "|" + std::to_string(mostrada) + "|";
                        agrega(listaCampos_, "[", ",[");
                        listaCampos_ += c + "]";
                        agrega(campos_, " CONVERT(NVARCHAR,", ", CONVERT(NVARCHAR,");
                        campos_ += n + "," + f + ") AS " + n;
                    } else if (EsNumerica(t)) {
                        agrega(listaCampos_, "[", ",[");
                        listaCampos_ += c + "]";
                        if (esAlias(c)) {
                            agrega(campos_, "", ", ");
                            campos_ += n;
                        } else {
                            agrega(campos_, std::string(" CONVERT(decimal(14") + kPlaceholderComa + "2),",
                                   std::string(", CONVERT(Decimal(14") + kPlaceholderComa + "2),");
                            campos_ += n + ") AS " + n;
                        }
                    } else {
                        agrega(listaCampos_, "[", ", [");
                        listaCampos_ += c + "]";
                        agrega(campos_, "", ", ");
                        campos_ += n;
                    }
                } else if (EsFecha(t)) {
                    agrega(listaCampos_, "[", ",[");
                    listaCampos_ += c + "]";
                    agrega(campos_, "convert(nvarchar,", ",convert(nvarchar,");
                    campos_ += n + "," + f + ") as " + n;
                } else {
                    agrega(listaCampos_, "[", ", [");
                    listaCampos_ += c + "]";
                    agrega(campos_, "", ", ");
                    campos_ += n;
                }
                ++mostrada;
            }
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
            std::vector<std::string> nombres;
            for (const auto& pieza : platform::text::Partes(listaCamposSel_)) {
                std::string nombre;
                for (char ch : pieza)
                    if (ch != '[' && ch != ']') nombre += ch;
                if (!Trim(nombre).empty()) nombres.push_back(Trim(nombre));
            }
            for (const auto& nombre : nombres) CboFiltroCampo->addItem(QString::fromStdString(nombre));
            if (CboFiltroCampo->count() > 1) CboFiltroCampo->removeItem(CboFiltroCampo->count() - 1);
        },
    };
    vb::RunSteps(pasos, handler);
}

}  // namespace controls::pagedgrid
