// Lib_FrmCons3: the opening (statement, columns, search boxes, rows), the
// column widths file and the unload.
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

#include <functional>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/frm_cons3/list_logic.h"
#include "lookup/widths_file.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/error_reporter.h"
#include "session/theme.h"

namespace lookup {

using namespace platform::text;
namespace ui = platform::ui;

namespace {

// Only these three types count as numbers here; others, such as adDouble, are treated as text. The
// answer decides the starting column width, the alignment and how Leer writes the cell.
bool EsNumerico(long tipo) { return tipo == ado::adCurrency || tipo == ado::adNumeric || tipo == ado::adInteger; }

// Tells Encolumnar whether PRECIO1 to PRECIO8 should take their titles from the configuration.
bool SobreVistasArticulos(const std::string& sql) {
    return IContains(sql, "Quendaril") || IContains(sql, "STK_MA_ARTICULOS");
}

// Form_Load opens and closes the recordset through this choice, so UsarUDBC must not change
// between the two.
database::DB_Dll& Base(bool udbc) { return udbc ? database::gDBConsultas() : database::gDBPrincipal(); }

}  // namespace

// Runs at the opening and again after F5 or a date ordering, so its steps must bear repeating. The
// order matters: the statement is opened, the columns are built, the rows are read, and then come
// the sort, the initial filter and the widths.
void Lib_FrmCons3::Form_Load() {
    // While set, Form_Resize does not touch the window state, though CalcularAncho below calls it.
    cargando_ = true;
    const auto fin = vb::RunSteps(
        {
            [&] {
                ConsultaConImagen = session::CfgSi("ConsultaArticuloConImagen");
                if (!ConsultaConImagen && (IEquals(database::NombreEjecutable(), "Quendaril") ||
                                           IEquals(database::NombreEjecutable(), "Quendaril2")))
                    ConsultaConImagen = IEquals(
                        Trim(session::Cfg(database::gUsuarioSistema() + "_ConsultaArticuloConImagenAUX")), "SI");
            },
            [&] {
                // Article lookups: the views of articles, and statements over the item view itself.
                ConsultaDeArticulos = IContains(sql, "articulos") || IContains(sql, "Quendaril");
            },
            [&] {
                // Fresh collections replace the old ones instead of emptying them, so anyone still
                // sharing the previous pointers keeps their contents.
                Valores = std::make_shared<Coleccion>();
                Cantidades = std::make_shared<Coleccion>();
                ListView1->clear();
                QFont f = ListView1->font();
                f.setBold(true);
                f.setPointSize(10);
                ListView1->setFont(f);
            },
            [&] {
                // The list was cleared in the step before, so an empty statement leaves it without
                // rows.
                if (Trim(sql).empty()) throw vb::ExitRoutine();
            },
            [&] {
                // The blank separates the statement from text joined on later, such as the
                // ordering of OrdenarPorFecha.
                sql += " ";
                TablaConsultada = TablaDeSentencia(sql);
            },
            [&] {
                // The original is kept from the first load and survives the later ones; the base
                // follows each load. That is why OrdenarPorFecha saves SentenciaBase beforehand
                // and puts it back.
                if (SentenciaOriginal.empty()) SentenciaOriginal = sql;
                SentenciaBase = sql;
            },
            [&] {
                // A copy is handed over, so sql stays intact whatever the call does to its
                // argument.
                std::string sentencia = sql;
                Base(UsarUDBC).AbrirRecordset(sentencia, RsConsulta, std::nullopt, 0, 1, -1, true);
            },
            [&] {
                if (RsConsulta.State() != ado::adStateOpen) ListView1->setColumnCount(0);
            },
            [&] {
                // Encolumnar comes first because Leer relies on its map from columns to fields.
                if (RsConsulta.State() == ado::adStateOpen) Encolumnar();
                Leer(1, false);
            },
            [&] {
                if (OrdenarPorLwv) {
                    // The sort waits until the rows are in, since Qt's automatic sorting is off
                    // and rows added later would stay at the end.
                    ordenada_ = true;
                    AplicaOrden();
                }
            },
            [&] {
                // Setting the text fires CmbSearch_Change, which looks for a matching row, so the
                // rows must be loaded by now.
                if (!Trim(FiltroInicial).empty() && !CmbSearch.empty() && CmbSearch[0])
                    CmbSearch[0]->setEditText(QString::fromStdString(FiltroInicial));
            },
            [&] {
                Base(UsarUDBC).CierraRecordset(RsConsulta);
                RsConsulta = ado::Recordset();
            },
            [&] {
                // The saved widths replace those of Encolumnar before CalcularAncho adds them up.
                LeerAnchos();
                CalcularAncho();
            },
        },
        [&](const vb::ErrObject& e) -> vb::Resume {
            const int r = session::RegistraError(e, 18, "FORM_LOAD");
            // Retry and ignore go back to RunSteps as answered; other answers apply the theme and
            // leave the load.
            if (r == vb::kAnswerRetry || r == vb::kAnswerIgnore) return r;
            vb::ResumeNext([&] { session::AplicarSkin(*this); });
            return vb::Resume::Leave();
        });
    (void)fin;
    cargando_ = false;
}

// A name without an underscore is returned untouched, capitals included. Empty pieces are dropped,
// so "COD__POSTAL" becomes "Cod Postal" with a single blank.
QString LeyendaDeColumna(const QString& nombre) {
    if (!nombre.contains(QLatin1Char('_'))) return nombre;
    QStringList palabras = nombre.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    for (QString& p : palabras) p = p.left(1).toUpper() + p.mid(1).toLower();
    return palabras.join(QLatin1Char(' '));
}

// Rebuilds the header from the fields of the open recordset. camposDeColumna_ records which field
// each column shows; Leer needs it because a skipped field makes the two numberings differ.
void Lib_FrmCons3::Encolumnar() {
    try {
        ListView1->clear();
        ListView1->setColumnCount(0);
        camposDeColumna_.clear();
        const bool vistas = SobreVistasArticulos(sql);
        const ado::Fields campos = RsConsulta.GetFields();
        QStringList titulos;
        std::vector<int> anchos;
        for (long i = 0; i < campos.Count(); ++i) {
            const ado::Field campo = campos[i];
            const std::string nombre = campo.Name();
            // The image path gets no column in an article lookup with images.
            if (ConsultaConImagen && ConsultaDeArticulos && IEquals(nombre, "RutaImagen")) continue;
            // The width starts as the field's size in characters. Numbers take 16 and the three
            // identifiers below take their own figure, which wins over the numeric one because it
            // is set later.
            long ancho = campo.DefinedSize();
            if (EsNumerico(campo.Type())) ancho = 16;
            if (IEquals(nombre, "idtropa") || IEquals(nombre, "idPlanillaMatanza")) ancho = 12;
            if (IEquals(nombre, "idCOMPROBANTE")) ancho = 18;
            CreaCajaBusqueda(static_cast<int>(i));
            CmbSearch[static_cast<size_t>(i)]->setProperty("DataField", QString::fromStdString(nombre));
            CmbSearch[static_cast<size_t>(i)]->setVisible(true);
            // A text field of 200 characters would otherwise fill the screen. The 10 added further
            // down comes after this limit, so a column can reach 70.
            if (ancho >= 60) ancho = 60;
            std::string titulo = nombre;
            if (vistas) {
                for (int k = 1; k <= 8; ++k)
                    if (IEquals(nombre, "PRECIO" + std::to_string(k)))
                        titulo = session::Cfg("NOM_PCLASE" + std::to_string(k));
            } else if (ValoresDefault == "@10") {
                ancho += 10;
            }
            titulos << QString::fromStdString(titulo);
            // Turns characters into pixels by measuring that many letters X in the window's font.
            anchos.push_back(QFontMetrics(font()).horizontalAdvance(QString(static_cast<int>(ancho), QLatin1Char('X'))));
            camposDeColumna_.push_back(i);
        }
        // Boxes left over from an earlier statement with more fields are hidden, not destroyed,
        // ready for the next load. Box 0 stays in view even when there are no fields.
        for (size_t k = static_cast<size_t>(campos.Count()); k < CmbSearch.size(); ++k)
            if (k > 0 && CmbSearch[k]) CmbSearch[k]->setVisible(false);
        ListView1->setColumnCount(static_cast<int>(titulos.size()));
        // A field's name reads as words ("razon_social" shows "Razon Social");
        // the header keeps the name itself for the lookups by column.
        QStringList leyendas;
        for (const QString& t : titulos) leyendas << LeyendaDeColumna(t);
        ListView1->setHeaderLabels(leyendas);
        // What is stored is the title before rewording. For price columns renamed by the
        // configuration that is the configured title, not the field's name.
        for (int k = 0; k < titulos.size(); ++k) ListView1->headerItem()->setData(k, Qt::UserRole, titulos[k]);
        for (size_t k = 0; k < anchos.size(); ++k) ListView1->header()->resizeSection(static_cast<int>(k), anchos[k]);
    } catch (const std::exception& e) {
        // Goes before the message, so that an exception it passes on is not shown to the user as
        // an error.
        vb::RethrowIfUnwind();
        ui::MsgBox(e.what(), ui::vbOKOnly);
    }
}

// Gives an empty text when the query lacks either PUNTOPEDIDO or Stock. Null or empty amounts
// count as zero, and levels other than 1 to 3 take the fourth colour.
ado::Value Lib_FrmCons3::ColorDeFila(const ado::Recordset& rs) const {
    const ado::Fields campos = rs.GetFields();
    const auto pp = campos.IndexOf("PUNTOPEDIDO");
    const auto st = campos.IndexOf("Stock");
    if (!pp || !st) return ado::Value(std::string());
    auto importe = [&](long i) {
        const ado::Value& v = campos[i].GetValue();
        return v.IsNull() || v.IsEmpty() ? ado::Currency() : v.ToCurrency();
    };
    switch (NivelStock(importe(*pp), importe(*st))) {
        case 1: return StkNivel1;
        case 2: return StkNivel2;
        case 3: return StkNivel3;
        default: return StkNivel4;
    }
}

// Reads from the current record to the end; both arguments are ignored. The recordset must be open
// and Encolumnar must have run, or rows would have no cells.
void Lib_FrmCons3::Leer(long /*Cdesde*/, bool /*Cuantas*/) {
    auto& util = platform::suite::gUtilGeneral();
    const bool colores = session::ValorSi(MuestraStock) && ConsultaDeArticulos;
    bool termina = false;
    auto leerFila = [&] {
        const ado::Fields campos = RsConsulta.GetFields();
        if (ConsultaConImagen && ConsultaDeArticulos) {
            // With images on, a record whose IdArticulo is blank adds no row.
            if (auto i = campos.IndexOf("IdArticulo"); i && Trim(campos[*i].GetValue().AsText()).empty()) return;
        }
        ado::Value color;
        if (ConsultaDeArticulos) {
            try {
                color = ColorDeFila(RsConsulta);
            } catch (...) {
                // A failure in working out the colour costs the row its colour, not its data.
                vb::RethrowIfUnwind();
            }
        }
        // Giving the list as parent appends the row at once and makes the list its owner.
        auto* fila = new QTreeWidgetItem(ListView1);
        auto texto = [&](long campo) {
            const ado::Field f = campos[campo];
            const std::string t = f.GetValue().AsText();
            // Numbers are written right-aligned to 12 places. Busqueda trims the cell, so padding
            // does not get in the way of finding a value.
            if (EsNumerico(f.Type()) || (campo == 0 && IEquals(f.Name(), "idPlanillaMatanza")))
                return util.AlineaDerecha(Trim(t), 12);
            return Trim(t);
        };
        // The smaller of the two counts keeps the loops inside both the field map and the list.
        const int columnas = std::min(static_cast<int>(camposDeColumna_.size()), ListView1->columnCount());
        if (columnas > 0) fila->setText(0, QString::fromStdString(texto(camposDeColumna_[0])));
        if (CheckBoxes) {
            fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
            bool marcada = false;
            if (auto i = campos.IndexOf(CampoDevuelto); i && !CampoDevuelto.empty())
                marcada = EstaEnValoresDefault(campos[*i].GetValue().AsText(), ValoresDefault);
            // Set even for unchecked rows, because Qt draws the check box when the item has a
            // state.
            fila->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
        }
        for (int c = 1; c < columnas; ++c) {
            fila->setText(c, QString::fromStdString(texto(camposDeColumna_[static_cast<size_t>(c)])));
            if (camposDeColumna_[static_cast<size_t>(c)] != 0 && EsNumerico(campos[camposDeColumna_[static_cast<size_t>(c)]].Type()))
                fila->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        if (columnas > 0 && EsNumerico(campos[camposDeColumna_[0]].Type()))
            fila->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        if (colores) {
            // If no colour comes out of the value, the row keeps the list's normal look.
            if (auto c = ColorWindows(color)) {
                QFont f = ListView1->font();
                f.setBold(true);
                for (int k = 0; k < columnas; ++k) {
                    fila->setForeground(k, session::ColorQt(static_cast<int32_t>(*c)));
                    fila->setFont(k, f);
                }
            }
        }
    };
    // A statement that did not open was reported by AbrirRecordset: the list stays empty.
    if (RsConsulta.State() != ado::adStateOpen) return;
    while (!termina && !RsConsulta.Eof()) {
        try {
            leerFila();
            // Part of the guarded block: when the row fails, the record does not advance, so
            // answering retry reads the same one again.
            RsConsulta.MoveNext();
        } catch (...) {
            vb::RethrowIfUnwind();
            const int r = session::RegistraError(vb::CurrentError(std::current_exception()), 18, "Leer");
            if (r == vb::kAnswerRetry) continue;
            if (r == vb::kAnswerIgnore) {
                try {
                    // Ignore skips the record that failed. If moving on fails too, the reading
                    // ends, as it could not get past that record.
                    RsConsulta.MoveNext();
                } catch (...) {
                    termina = true;
                }
                continue;
            }
            termina = true;
        }
    }
}

bool Lib_FrmCons3::existeEnImage(const std::string& /*Key*/) const { return false; }

// Applies the saved widths of the table being queried. If there are none, or an error comes up,
// the columns keep the widths they have at that point.
void Lib_FrmCons3::LeerAnchos() {
    try {
        std::vector<LineaAnchos> lineas = LeeLineasAnchos();
        if (lineas.empty()) return;
        // Both names share one set of widths. The field itself is changed, so GrabarAnchos later
        // saves under the same key.
        if (IEquals(TablaConsultada, "Stk_ma_articulos")) TablaConsultada = "VT_MA_ARTICULOS";
        for (const auto& l : lineas) {
            if (!IEquals(Trim(l.clave), Trim(TablaConsultada))) continue;
            const std::vector<double> anchos = AnchosDeLinea(l.anchos);
            for (int i = 1; i <= ListView1->columnCount(); ++i) {
                // When there are more columns than saved widths, the remaining ones keep the width
                // given by Encolumnar.
                if (static_cast<size_t>(i) > anchos.size()) return;
                AnchoColumna(i, anchos[static_cast<size_t>(i - 1)]);
                const size_t caja = static_cast<size_t>(i - 1);
                if (caja < CmbSearch.size() && CmbSearch[caja])
                    CmbSearch[caja]->setGeometry(ListView1->header()->sectionPosition(i - 1) + ListView1->x(), 0,
                                                 ListView1->header()->sectionSize(i - 1), CmbSearch[caja]->height());
            }
        }
    } catch (...) {
        vb::RethrowIfUnwind();
    }
}

// Joins the widths in twips from left to right, each closed by a bar, the last one included.
// LeerAnchos reads them back by position, so a change in the order of the columns shifts them.
void Lib_FrmCons3::GrabarAnchos() {
    std::string anchos;
    for (int i = 1; i <= ListView1->columnCount(); ++i) anchos += TextoAncho(AnchoColumna(i)) + "|";
    ReemplazaLineaAnchos(TablaConsultada, anchos);
}

void Lib_FrmCons3::Form_Unload() {
    try {
        // Back to the main connection, so the next use of the window must ask for the other one
        // again.
        UsarUDBC = false;
        if (GrabarCfg) GrabarAnchos();
        ListView1->clear();
    } catch (const std::exception& e) {
        vb::RethrowIfUnwind();
        ui::MsgBox(e.what(), ui::vbCritical, "Aviso al Operador");
        // The list is emptied here as well, because an error while saving the widths skips the
        // clear above.
        ListView1->clear();
    }
}

}  // namespace lookup
