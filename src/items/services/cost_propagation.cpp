// ActualizaCostosDependientes and its two helpers.
//
// The walk is the suite's: each dependent is re-costed from its components and
// tasks, written, its sale or draft rows priced, and then (first level only)
// its own dependents. What it reads it reads a level at a time and keeps for
// the rest of the propagation (a session): the components, tasks, sale rows
// and drafts of all the dependents of an article in one statement each, and
// the articles they involve in one more. Only an article whose cost the
// propagation itself wrote since it was read is read again before it is
// priced. Each re-costed article is written with one statement for its row
// and one for its sale rows (or one or two for its drafts).
#include "items/services/cost_propagation.h"

#include <QProgressBar>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/services/list_price.h"
#include "items/services/unit_equivalences.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/ui/pending_events.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/replication.h"
#include "platform/util/text.h"

namespace items {
namespace {

using database::TextoNoNulo;

using database::gDBPrincipal;
using platform::suite::AnchoFijo;
using platform::suite::gUtilGeneral;

using ado::Currency;
namespace ui = platform::ui;
namespace text = platform::text;

std::unique_ptr<PreciosDeLista>& TotalesModulo() {
    static std::unique_ptr<PreciosDeLista> t;
    return t;
}
std::vector<std::string>& Pendientes() {
    static std::vector<std::string> p;
    return p;
}


ado::Value Campo(const ado::Recordset& rs, const char* columna) { return gUtilGeneral().ValorNoNulo(rs(columna)); }
Currency CampoImporte(const ado::Recordset& rs, const char* columna) {
    std::string t = TextoNoNulo(rs, columna);
    const ado::Value v = Campo(rs, columna);
    if (v.type() != ado::Value::Type::String && !v.IsEmpty()) return v.ToCurrency();
    return gUtilGeneral().ConvierteMoneda(t);
}
bool CampoBooleano(const ado::Recordset& rs, const char* columna) {
    const ado::Value v = Campo(rs, columna);
    if (v.IsEmpty() || text::Trim(v.AsText()).empty()) return false;
    return v.ToBool();
}

bool HayFilas(const ado::Recordset& rs) { return rs.State() == ado::adStateOpen && !rs.Eof(); }
bool Abierto(const ado::Recordset& rs) { return rs.State() == ado::adStateOpen; }

// An article code as the database compares it: fixed width, any case.
std::string Llave(const std::string& codigo) { return text::UCase(AnchoFijo(codigo, 25)); }
// A list code as the database compares it: trailing blanks and case ignored.
std::string LlaveLista(const std::string& lista) { return text::UCase(text::RTrim(lista)); }

// A write the database refused: its first error, as the error dialog shows it.
void VerificaEscritura() {
    auto& db = gDBPrincipal();
    if (!db.UltimaSentenciaFallo()) return;
    const ado::Errors& errores = db.gCnn.GetErrors();
    if (errores.Count() > 0) throw vb::Error(errores[0].nativeError, errores[0].description, errores[0].source);
    throw vb::Error(vb::err::kInvalidProcedureCall, "No se pudo grabar en la base de datos.");
}
void Ejecuta(const std::string& sql) {
    gDBPrincipal().EjecutaConsultaSQL(sql);
    VerificaEscritura();
}

// The error dialog of the utility library; any answer but retry or ignore
// abandons the whole propagation (ExitRoutine).
vb::Resume Dialogo(const vb::ErrObject& e) { return gUtilGeneral().DialogoError(e); }
void Paso(const vb::Step& paso) { vb::RunStep(paso, Dialogo); }

// The sale price for a cost and a margin; `piva` gives the configured rate.
Currency PrecioDeVenta(const Currency& costo, const Currency& utilidad, bool conIva, Currency tasa, bool exento,
                       const std::function<Currency()>& piva) {
    if (utilidad == Currency()) return costo;
    const double margen = 1 + utilidad.ToDouble() / 100;
    if (!conIva || exento) return Currency::FromDouble(costo.ToDouble() * margen);
    if (tasa == Currency()) tasa = piva();
    return Currency::FromDouble((1 + tasa.ToDouble() / 100) * costo.ToDouble() * margen);
}

struct Ajustes {
    std::string clase;
    bool respetarMarkup = false;
    bool porBorrador = false;
};

Ajustes LeeAjustes() {
    Ajustes a;
    a.clase = text::Trim(session::Cfg("CLASEPRECIOLISTAPROV"));
    if (session::CfgSi("RETAIL") && a.clase.empty()) a.clase = "1";
    a.respetarMarkup = session::CfgSi("RespetarMKUP");
    a.porBorrador = session::CfgSi("PreciosArticulosPorBorrador");
    return a;
}

std::string SentenciaDependientes(const std::string& codigo) {
    return "SELECT v_ma_insumos.*, Quendaril.DESCRIPCION AS Descripcion, Quendaril.COSTO AS Costo "
           "FROM V_MA_INSUMOS INNER JOIN Quendaril ON V_MA_INSUMOS.IdArticulo = Quendaril.IDARTICULO"
           " where V_MA_INSUMOS.idarticuloINSUMO = " +
           gDBPrincipal().SQLTexto(AnchoFijo(codigo, 25)) + " and Quendaril.ActualizaCosto = 1";
}

std::string SentenciaTareas(const std::string& articulos) {
    return "SELECT V_MA_INSUMOSTAREAS.*, V_TA_Tareas.ValorCosto AS ValorCosto "
           "FROM V_MA_INSUMOSTAREAS INNER JOIN V_TA_Tareas ON V_MA_INSUMOSTAREAS.IdTarea = V_TA_Tareas.IdTarea "
           "WHERE V_MA_INSUMOSTAREAS.IDARTICULO " +
           articulos;
}

// ---- What the propagation reads ----

// One component row of a bill of materials.
struct Componente {
    std::string codigo;  // IdArticuloInsumo as stored
    std::string unidad;  // IdUnidadInsumo, trimmed
    double cantidad = 0;
};
Componente ComponenteDe(const ado::Recordset& rs) {
    Componente c;
    c.cantidad = Campo(rs, "Cantidad").IsEmpty() ? 0.0 : Campo(rs, "Cantidad").ToDouble();
    c.codigo = TextoNoNulo(rs, "IdArticuloInsumo");
    c.unidad = text::Trim(TextoNoNulo(rs, "IdUnidadInsumo"));
    return c;
}

// One sale row of a dependent.
struct Venta {
    std::string idLista;  // as stored
    Currency utilidad;
    bool conIva = false;
};
Venta VentaDe(const ado::Recordset& rs) {
    return Venta{TextoNoNulo(rs, "idLista"), CampoImporte(rs, "Utilidad"), CampoBooleano(rs, "ConIva")};
}

Currency CostoTarea(const ado::Recordset& rs) {
    Currency minutos = CampoImporte(rs, "Minutos");
    const int16_t segundos = static_cast<int16_t>(Campo(rs, "Segundos").IsEmpty() ? 0 : Campo(rs, "Segundos").ToInt());
    return MinutosAHoras(minutos, segundos) * CampoImporte(rs, "ValorCosto");
}

// An article row: the recordset it was read in, positioned on the row for each use.
struct Fila {
    ado::Recordset rs;
    long posicion = 0;
    long leida = 0;  // the propagation's cost writes when it was read
    ado::Recordset& En() {
        if (rs.AbsolutePosition() != posicion) rs.SetAbsolutePosition(posicion);
        return rs;
    }
};

struct Equivalencia {
    bool hay = false;
    std::string operador;
    double coeficiente = 0;
};

// Codes for one IN list: their literals and their keys.
struct Lote {
    std::string literales;
    std::vector<std::string> llaves;
};
constexpr std::size_t kPorLote = 400;
std::vector<Lote> Lotes(const std::vector<std::string>& codigos) {
    std::vector<Lote> r;
    std::unordered_set<std::string> vistos;
    for (const std::string& c : codigos) {
        const std::string k = Llave(c);
        if (!vistos.insert(k).second) continue;
        if (r.empty() || r.back().llaves.size() == kPorLote) r.emplace_back();
        Lote& l = r.back();
        l.literales += (l.llaves.empty() ? "" : ", ") + gDBPrincipal().SQLTexto(AnchoFijo(c, 25));
        l.llaves.push_back(k);
    }
    return r;
}

// What one propagation has read and keeps: a level's needs are read at once
// (LeeNivel); what a level's read did not bring (it failed and the operator
// went on) is read alone when used, by the statement the walk always used.
// The tables kept are not written by the walk, except the articles (their
// cost: an article written since it was read is read again before it is
// priced) and the drafts (whose keys are noted as they are inserted).
class Sesion {
public:
    Sesion() : ajustes(LeeAjustes()) {}

    const Ajustes ajustes;

    // The dependents of an article, in the order the database gives them.
    const std::vector<std::string>& Dependientes(const std::string& codigo) {
        const std::string k = Llave(codigo);
        if (auto i = dependientes_.find(k); i != dependientes_.end()) return i->second;
        ado::Recordset rs;
        gDBPrincipal().AbrirRecordset(SentenciaDependientes(codigo), rs);
        if (!Abierto(rs))
            throw vb::Error(vb::err::kObjectNotSet,
                            "No se pudieron leer los articulos que usan " + text::Trim(codigo) + ".");
        std::vector<std::string> r;
        for (; HayFilas(rs); rs.MoveNext()) r.push_back(TextoNoNulo(rs, "IdArticulo"));
        gDBPrincipal().CierraRecordset(rs);
        return dependientes_[k] = std::move(r);
    }

    // Reads at once what re-costing these dependents will need.
    void LeeNivel(const std::vector<std::string>& deps) {
        for (const Lote& l : Lotes(Faltan(deps, componentes_)))
            Paso([&] {
                LeeAgrupado("SELECT * FROM V_MA_INSUMOS where V_MA_INSUMOS.idarticulo IN (" + l.literales + ")",
                            "IdArticulo", l, componentes_, ComponenteDe);
            });
        for (const Lote& l : Lotes(Faltan(deps, tareas_)))
            Paso([&] {
                ado::Recordset rs;
                gDBPrincipal().AbrirRecordset(SentenciaTareas("IN (" + l.literales + ")"), rs);
                if (!Abierto(rs)) return;
                std::unordered_map<std::string, Currency> sumas;
                for (; HayFilas(rs); rs.MoveNext()) sumas[Llave(TextoNoNulo(rs, "IDARTICULO"))] += CostoTarea(rs);
                gDBPrincipal().CierraRecordset(rs);
                for (const std::string& k : l.llaves) tareas_[k] = sumas[k];
            });
        if (ajustes.respetarMarkup) {
            for (const Lote& l : Lotes(Faltan(deps, ventas_)))
                Paso([&] {
                    LeeAgrupado("SELECT * FROM Tormiral WHERE IDARTICULO IN (" + l.literales + ") AND TIPOLISTA='V'",
                                "IdArticulo", l, ventas_, VentaDe);
                });
            if (ajustes.porBorrador) {
                std::vector<std::string> faltan;
                for (const std::string& d : deps)
                    if (!borradoresLeidos_.count(Llave(d))) faltan.push_back(d);
                for (const Lote& l : Lotes(faltan)) Paso([&] { LeeBorradores("IN (" + l.literales + ")", l.llaves); });
            }
        }

        // The articles: the components not kept or written since they were
        // read and, for their VAT, the dependents themselves.
        std::vector<std::string> articulos;
        auto pide = [&](const std::string& codigo, bool alDia) {
            const std::string k = Llave(codigo);
            if (faltaArticulo_.count(k)) return;
            auto i = articulos_.find(k);
            if (i == articulos_.end() || (alDia && Escrito(k) > i->second.leida)) articulos.push_back(codigo);
        };
        for (const std::string& d : deps) {
            if (auto i = componentes_.find(Llave(d)); i != componentes_.end())
                for (const Componente& c : i->second) pide(c.codigo, true);
            if (ajustes.respetarMarkup) pide(d, false);
        }
        for (const Lote& l : Lotes(articulos))
            Paso([&] {
                ado::Recordset rs;
                gDBPrincipal().AbrirRecordset("Select * from Quendaril where idarticulo IN (" + l.literales + ")", rs);
                if (!Abierto(rs)) return;
                std::unordered_set<std::string> hallados;
                for (; HayFilas(rs); rs.MoveNext()) {
                    const std::string k = Llave(TextoNoNulo(rs, "IDARTICULO"));
                    // The first row of a code, as a read of that code alone gives.
                    if (hallados.insert(k).second) articulos_[k] = Fila{rs, rs.AbsolutePosition(), escrituras_};
                }
                for (const std::string& k : l.llaves)
                    if (!hallados.count(k)) faltaArticulo_.insert(k);
            });
    }

    // The component rows of a dependent; none when they cannot be read.
    const std::vector<Componente>& Componentes(const std::string& dep) {
        const std::string k = Llave(dep);
        if (auto i = componentes_.find(k); i != componentes_.end()) return i->second;
        ado::Recordset rs;
        gDBPrincipal().AbrirRecordset("SELECT * FROM V_MA_INSUMOS where V_MA_INSUMOS.idarticulo = " + gDBPrincipal().SQLTexto(AnchoFijo(dep, 25)), rs);
        if (!Abierto(rs)) return ninguno_;
        std::vector<Componente> r;
        for (; HayFilas(rs); rs.MoveNext()) r.push_back(ComponenteDe(rs));
        gDBPrincipal().CierraRecordset(rs);
        return componentes_[k] = std::move(r);
    }

    // The cost of a dependent's tasks.
    Currency Tareas(const std::string& dep) {
        const std::string k = Llave(dep);
        if (auto i = tareas_.find(k); i != tareas_.end()) return i->second;
        ado::Recordset rs;
        gDBPrincipal().AbrirRecordset(SentenciaTareas("= " + gDBPrincipal().SQLTexto(AnchoFijo(dep, 25))), rs);
        Currency total;
        for (; HayFilas(rs); rs.MoveNext()) total += CostoTarea(rs);
        if (!Abierto(rs)) return total;
        gDBPrincipal().CierraRecordset(rs);
        return tareas_[k] = total;
    }

    // The sale rows of a dependent; none when they cannot be read.
    const std::vector<Venta>& Ventas(const std::string& dep) {
        const std::string k = Llave(dep);
        if (auto i = ventas_.find(k); i != ventas_.end()) return i->second;
        ado::Recordset rs;
        gDBPrincipal().AbrirRecordset("SELECT * FROM Tormiral WHERE IDARTICULO=" + gDBPrincipal().SQLTexto(AnchoFijo(dep, 25)) + " AND TIPOLISTA='V'",
                            rs);
        if (!Abierto(rs)) return ningunaVenta_;
        std::vector<Venta> r;
        for (; HayFilas(rs); rs.MoveNext()) r.push_back(VentaDe(rs));
        gDBPrincipal().CierraRecordset(rs);
        return ventas_[k] = std::move(r);
    }

    // The article's row with the cost it has now; null when there is no such article.
    Fila* Articulo(const std::string& codigo) { return LeeArticulo(codigo, true); }
    // The article's row for what the walk never writes (its VAT).
    Fila* ArticuloFijo(const std::string& codigo) { return LeeArticulo(codigo, false); }

    // Whether the draft row of a dependent and a list exists.
    bool HayBorrador(const std::string& dep, const std::string& lista) {
        const std::string k = Llave(dep);
        if (!borradoresLeidos_.count(k)) {
            if (!LeeBorradores("= " + gDBPrincipal().SQLTexto(AnchoFijo(dep, 25)), {k}))
                throw vb::Error(vb::err::kObjectNotSet, "No se pudo abrir el borrador.");
        }
        return borradores_.count(k + "|" + LlaveLista(lista)) > 0;
    }
    void AnotaBorrador(const std::string& dep, const std::string& lista) {
        borradores_.insert(Llave(dep) + "|" + LlaveLista(lista));
    }

    // The name of a sale list, read once.
    std::string NombreLista(const std::string& lista) {
        const std::string k = LlaveLista(lista);
        if (auto i = nombres_.find(k); i != nombres_.end()) return i->second;
        ado::Value tipo(8);
        const std::string nombre =
            text::Trim(gDBPrincipal().DatosTabla("TormiralCAB", lista, "NOMBRE", "IDLISTA", &tipo,
                                       "IDLISTA=" + gDBPrincipal().SQLTexto(lista) + " AND TIPOLISTA='V'", true, false)
                           .AsText());
        return nombres_[k] = nombre;
    }

    Currency Piva() {
        if (!piva_) piva_ = gUtilGeneral().ConvierteMoneda(session::Cfg("piva"));
        return *piva_;
    }

    const Equivalencia& Equivale(const std::string& componente, const std::string& unidad) {
        const std::string k = Llave(componente) + "|" + text::UCase(unidad);
        if (auto i = equivalencias_.find(k); i != equivalencias_.end()) return i->second;
        Equivalencia e;
        std::string origen;
        bool sinUnidad = false;
        e.hay = IdArticuloTieneEquivalencias(text::Trim(componente), unidad, e.operador, origen, e.coeficiente,
                                             sinUnidad);
        return equivalencias_[k] = e;
    }

    // The walk wrote the article's cost.
    void AnotaEscritura(const std::string& codigo) { escrito_[Llave(codigo)] = ++escrituras_; }

private:
    template <class M>
    static std::vector<std::string> Faltan(const std::vector<std::string>& deps, const M& kept) {
        std::vector<std::string> r;
        for (const std::string& d : deps)
            if (!kept.count(Llave(d))) r.push_back(d);
        return r;
    }

    // The rows of a statement by the code in `columna`, each code's rows in
    // the order read; every code of the lot gets its (maybe empty) list.
    template <class T, class F>
    static void LeeAgrupado(const std::string& sql, const char* columna, const Lote& l,
                            std::unordered_map<std::string, std::vector<T>>& en, F fila) {
        ado::Recordset rs;
        gDBPrincipal().AbrirRecordset(sql, rs);
        if (!Abierto(rs)) return;
        std::unordered_map<std::string, std::vector<T>> leidas;
        for (; HayFilas(rs); rs.MoveNext()) leidas[Llave(TextoNoNulo(rs, columna))].push_back(fila(rs));
        gDBPrincipal().CierraRecordset(rs);
        for (const std::string& k : l.llaves) en[k] = std::move(leidas[k]);
    }

    bool LeeBorradores(const std::string& articulos, const std::vector<std::string>& llaves) {
        ado::Recordset rs;
        gDBPrincipal().AbrirRecordset("SELECT IDARTICULO, IDLISTA FROM Tormiral_BORRADOR WHERE IDARTICULO " + articulos +
                                " AND TIPOLISTA = 'V'",
                            rs);
        if (!Abierto(rs)) return false;
        for (; HayFilas(rs); rs.MoveNext())
            borradores_.insert(Llave(TextoNoNulo(rs, "IDARTICULO")) + "|" + LlaveLista(TextoNoNulo(rs, "IDLISTA")));
        gDBPrincipal().CierraRecordset(rs);
        borradoresLeidos_.insert(llaves.begin(), llaves.end());
        return true;
    }

    Fila* LeeArticulo(const std::string& codigo, bool alDia) {
        const std::string k = Llave(codigo);
        if (faltaArticulo_.count(k)) return nullptr;
        auto i = articulos_.find(k);
        if (i != articulos_.end() && (!alDia || Escrito(k) <= i->second.leida)) return &i->second;
        ado::Recordset rs;
        gDBPrincipal().AbrirRecordset("Select * from Quendaril where idarticulo = " + gDBPrincipal().SQLTexto(AnchoFijo(codigo, 25)), rs);
        if (!HayFilas(rs)) {
            if (Abierto(rs)) faltaArticulo_.insert(k);
            return nullptr;
        }
        return &(articulos_[k] = Fila{rs, rs.AbsolutePosition(), escrituras_});
    }

    long Escrito(const std::string& llave) const {
        auto i = escrito_.find(llave);
        return i == escrito_.end() ? 0 : i->second;
    }

    std::unordered_map<std::string, std::vector<std::string>> dependientes_;
    std::unordered_map<std::string, std::vector<Componente>> componentes_;
    std::unordered_map<std::string, Currency> tareas_;
    std::unordered_map<std::string, std::vector<Venta>> ventas_;
    std::unordered_map<std::string, Fila> articulos_;
    std::unordered_set<std::string> faltaArticulo_;
    std::unordered_set<std::string> borradores_;        // "article|list" keys
    std::unordered_set<std::string> borradoresLeidos_;  // the dependents whose drafts were read
    std::unordered_map<std::string, std::string> nombres_;
    std::unordered_map<std::string, Equivalencia> equivalencias_;
    std::optional<Currency> piva_;
    std::unordered_map<std::string, long> escrito_;
    long escrituras_ = 0;
    const std::vector<Componente> ninguno_;
    const std::vector<Venta> ningunaVenta_;
};

// The session of the propagations under way: one of a SesionPropagacion, or
// one for a single call.
std::unique_ptr<Sesion>& SesionActual() {
    static std::unique_ptr<Sesion> s;
    return s;
}
int& SesionesAbiertas() {
    static int n = 0;
    return n;
}

// ---- The re-costing of one dependent ----

// The cost of one component row; false when it cannot be costed (a unit
// without equivalence, or a price lookup given up).
bool CostoComponente(Sesion& s, const Componente& fila, const std::string& moneda, Currency& costo) {
    costo = Currency();
    Fila* art = s.Articulo(fila.codigo);
    if (!art) return true;  // no such article: counts 0

    auto& totales = TotalesModulo();
    if (!totales) totales = std::make_unique<PreciosDeLista>();
    ArgsImporteLista a;
    a.idLista.clear();
    a.ClasePR = 0;
    a.CodArticulo = fila.codigo;
    a.TipoLista = "V";
    a.FechaCPte = ado::DateTime::Now().DatePart().ToDisplay();
    a.MonedaCpte = moneda;
    a.RsArt23 = &art->En();  // the component's own row: no code lookup
    Currency unitario = totales->ImporteLista(a);
    if (totales->ImporteListaAbandonada())
        throw vb::Error(vb::err::kInvalidProcedureCall,
                        "No se obtuvo el precio del insumo " + text::Trim(fila.codigo) + ".");

    // Units compare as the database compares codes (any case), as the window's line cost does.
    if (!text::IEquals(text::Trim(TextoNoNulo(art->En(), "IdUnidad")), fila.unidad)) {
        const Equivalencia& e = s.Equivale(fila.codigo, fila.unidad);
        if (!e.hay) {
            ui::MsgBox("No tiene equivalencia informada", ui::vbInformation, "ATENCION");
            return false;
        }
        unitario = AplicaCoeficienteUnidad(unitario, e.operador, e.coeficiente);
    }
    costo = Currency::FromDouble(unitario.ToDouble() * fila.cantidad);
    costo = gUtilGeneral().ConvierteMoneda(session::FmtMoneda(costo, -1, false));
    return true;
}

void EscribeArticulo(const Ajustes& aj, const std::string& cambiado, const std::string& dependiente,
                     const Currency& costo) {
    const std::string usuario = gDBPrincipal().SQLTexto(database::gUsuarioSistema());
    const std::string clave = gDBPrincipal().SQLTexto(AnchoFijo(dependiente, 25));
    if (aj.clase.empty()) {
        Ejecuta("update Quendaril set desdetrigger = 0, usuario = " + usuario + ",Costo = " + gDBPrincipal().SQLImporte(costo) +
                " where idarticulo = " + clave);
    } else {
        Ejecuta("update Quendaril set desdetrigger = 0,usuario = " + usuario +
                ", OBSERVACIONES = " + gDBPrincipal().SQLTexto("CAMBIA COSTO " + text::Trim(cambiado)) + ",Precio" + aj.clase +
                " = " + gDBPrincipal().SQLImporte(costo) + ",Costo = " + gDBPrincipal().SQLImporte(costo) + " where idarticulo = " + clave);
    }
}

// A value per list, as one CASE over the list column.
std::string PorLista(const char* columna, const std::vector<std::pair<std::string, std::string>>& valores) {
    std::string r = "CASE";
    for (const auto& [lista, valor] : valores) r += std::string(" WHEN ") + columna + " = " + lista + " THEN " + valor;
    return r + " END";
}

// The priced sale rows of one dependent, each list once (a list given twice
// keeps the last row's price, as writing the rows one by one left it).
struct ListaPrecio {
    std::string lista;  // as the statement names it
    Currency precio;
};
void AgregaLista(std::vector<ListaPrecio>& listas, const std::string& lista, const Currency& precio) {
    for (ListaPrecio& l : listas)
        if (LlaveLista(l.lista) == LlaveLista(lista)) {
            l.precio = precio;
            return;
        }
    listas.push_back({lista, precio});
}

// The sale rows of the dependent take the new cost and their prices: one statement.
void EscribeVentas(const std::string& dependiente, const Currency& costo, const std::vector<ListaPrecio>& listas) {
    std::vector<std::pair<std::string, std::string>> precios;
    std::string en;
    for (const ListaPrecio& l : listas) {
        precios.push_back({gDBPrincipal().SQLTexto(l.lista), gDBPrincipal().SQLImporte(l.precio)});
        en += (en.empty() ? "" : ", ") + gDBPrincipal().SQLTexto(l.lista);
    }
    Ejecuta("UPDATE Tormiral SET DESDETRIGGER = 0,usuario = " + gDBPrincipal().SQLTexto(database::gUsuarioSistema()) +
            ", COSTO = " + gDBPrincipal().SQLImporte(costo) + ", PRECIO4 = " + PorLista("IDLISTA", precios) + " WHERE IDARTICULO =  " +
            gDBPrincipal().SQLTexto(AnchoFijo(dependiente, 25)) + " AND TIPOLISTA='V' AND IDLISTA IN (" + en + ")");
}

// The draft rows of the dependent, one per list: those that exist updated in
// one statement, the others inserted in one.
void EscribeBorradores(Sesion& s, const std::string& dependiente, const Currency& costo,
                       const std::vector<ListaPrecio>& listas) {
    const std::string usuario = gDBPrincipal().SQLTexto(database::gUsuarioSistema());
    std::vector<std::pair<std::string, std::string>> idListas, nombres, precios;
    std::string existentes, nuevas;
    for (const ListaPrecio& l : listas) {
        const std::string lista = gDBPrincipal().SQLTexto(l.lista);
        const std::string nombre = gDBPrincipal().SQLTexto(s.NombreLista(l.lista));
        if (s.HayBorrador(dependiente, l.lista)) {
            idListas.push_back({lista, lista});
            nombres.push_back({lista, nombre});
            precios.push_back({lista, gDBPrincipal().SQLImporte(l.precio)});
            existentes += (existentes.empty() ? "" : ", ") + lista;
        } else {
            nuevas += std::string(nuevas.empty() ? "" : ", ") + "(" + lista + ", " + nombre + ", " +
                      gDBPrincipal().SQLTexto(dependiente) + ", " + gDBPrincipal().SQLImporte(costo) + ", " + gDBPrincipal().SQLImporte(l.precio) + ", 0, 'V', " + usuario +
                      ")";
        }
    }
    if (!existentes.empty())
        Ejecuta("UPDATE Tormiral_BORRADOR SET idLista = " + PorLista("IDLISTA", idListas) +
                ", Nombre = " + PorLista("IDLISTA", nombres) + ", IdArticulo = " + gDBPrincipal().SQLTexto(dependiente) +
                ", Costo = " + gDBPrincipal().SQLImporte(costo) + ", precio4 = " + PorLista("IDLISTA", precios) +
                ", desdetrigger = 0, TipoLista = 'V', Usuario = " + usuario +
                " WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(AnchoFijo(dependiente, 25)) + " AND TIPOLISTA = 'V' and idlista IN (" +
                existentes + ")");
    if (!nuevas.empty()) {
        Ejecuta("INSERT INTO Tormiral_BORRADOR (idLista, Nombre, IdArticulo, Costo, precio4, desdetrigger, TipoLista, "
                "Usuario) VALUES " +
                nuevas);
        for (const ListaPrecio& l : listas) s.AnotaBorrador(dependiente, l.lista);
    }
}

void PreciaVentas(Sesion& s, const std::string& dependiente, const Currency& costo) {
    const std::vector<Venta>& filas = s.Ventas(dependiente);
    if (filas.empty()) return;
    {
        // The dialog repaints; nothing the operator does reaches it meanwhile.
        const platform::ui::RetieneEntrada sinEntrada;
        platform::ui::DejaCorrerEventos();
    }
    Currency tasa;
    bool exento = false;
    if (Fila* art = s.ArticuloFijo(dependiente)) {
        tasa = gUtilGeneral().ConvierteMoneda(TextoNoNulo(art->En(), "TasaIVA"));
        exento = CampoBooleano(art->En(), "Exento");
    }
    std::vector<ListaPrecio> listas;
    std::vector<std::string> condiciones;
    for (const Venta& v : filas) {
        const Currency precio = PrecioDeVenta(costo, v.utilidad, v.conIva, tasa, exento, [&] { return s.Piva(); });
        if (s.ajustes.porBorrador) {
            const std::string lista = gUtilGeneral().AnchoFijo(text::Trim(v.idLista), 4);
            AgregaLista(listas, lista, precio);
            condiciones.push_back(" IDARTICULO = " + gDBPrincipal().SQLTexto(dependiente) + " AND TIPOLISTA = 'V' and idlista =" +
                                  gDBPrincipal().SQLTexto(lista));
        } else {
            AgregaLista(listas, v.idLista, precio);
        }
    }
    Paso([&] {
        if (s.ajustes.porBorrador) {
            EscribeBorradores(s, dependiente, costo, listas);
            Pendientes().insert(Pendientes().end(), condiciones.begin(), condiciones.end());
        } else {
            EscribeVentas(dependiente, costo, listas);
        }
    });
}

// One level of the walk. ExitRoutine leaves it when the operator gives up.
void Propaga(Sesion& s, QProgressBar* barra, const std::string& codigo, const std::string& moneda,
             bool nivelSuperior) {
    const std::vector<std::string>* leidos = nullptr;
    Paso([&] { leidos = &s.Dependientes(codigo); });
    if (!leidos) return;
    const std::vector<std::string> dependientes = *leidos;
    s.LeeNivel(dependientes);

    const long total = static_cast<long>(dependientes.size());
    long posicion = 1;
    if (nivelSuperior && barra) {
        barra->setMinimum(0);
        barra->setMaximum(100);
    }
    for (const std::string& dependiente : dependientes) {
        if (nivelSuperior && barra && total > 0) barra->setValue(static_cast<int>(posicion * 100 / total));
        ++posicion;

        Currency nuevo;
        bool completo = true;  // every component costed
        const std::vector<Componente>* componentes = nullptr;
        Paso([&] { componentes = &s.Componentes(dependiente); });
        if (componentes && !componentes->empty()) {
            for (const Componente& c : *componentes) {
                bool hecho = false;
                Paso([&] {
                    Currency costo;
                    const bool ok = CostoComponente(s, c, moneda, costo);
                    if (!ok) completo = false;
                    nuevo += costo;
                    hecho = true;
                });
                if (!hecho) completo = false;  // a component passed over after an error
            }
            bool tareas = false;
            Paso([&] {
                nuevo += s.Tareas(dependiente);
                tareas = true;
            });
            // A cost is written only when it holds every component and task.
            if (completo && tareas) {
                bool escrito = false;
                Paso([&] {
                    EscribeArticulo(s.ajustes, codigo, dependiente, nuevo);
                    escrito = true;
                });
                if (escrito) s.AnotaEscritura(dependiente);
                if (escrito && s.ajustes.respetarMarkup) Paso([&] { PreciaVentas(s, dependiente, nuevo); });
            }
        }
        if (nivelSuperior) Propaga(s, barra, dependiente, moneda, false);
    }
}

}  // namespace

SesionPropagacion::SesionPropagacion()
    : Retencion(
          SesionesAbiertas(), [] { SesionActual() = std::make_unique<Sesion>(); }, [] { SesionActual().reset(); }) {}

ado::Currency MinutosAHoras(Currency& Minutos, const int16_t& Segundos) {
    Minutos += Currency::FromDouble(static_cast<double>(Segundos) / 60.0);
    return Currency::FromDouble(Minutos.ToDouble() / 60.0);
}

ado::Currency ObtienePrecioVentaArticulo(std::string& Codigo, Currency Costo, Currency Utilidad, bool PrecioConIVA) {
    auto& db = gDBPrincipal();
    Codigo = AnchoFijo(Codigo, 25);
    Currency tasa;
    bool exento = false;
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO=" + gDBPrincipal().SQLTexto(Codigo), rs);
    if (HayFilas(rs)) {
        tasa = gUtilGeneral().ConvierteMoneda(TextoNoNulo(rs, "TasaIVA"));
        exento = CampoBooleano(rs, "Exento");
    }
    db.CierraRecordset(rs);
    return PrecioDeVenta(Costo, Utilidad, PrecioConIVA, tasa, exento, [] { return gUtilGeneral().ConvierteMoneda(session::Cfg("piva")); });
}

bool ActualizaCostosDependientes(QProgressBar* PBActualizando, const std::string& Codigo, const std::string& Moneda,
                                 bool NivelSuperior) {
    auto& db = gDBPrincipal();
    const bool propia = !db.gCnn.InTransaction();
    if (propia) {
        try {
            db.IniciaTransaccion();
        } catch (...) {
            vb::RethrowIfUnwind();
            gUtilGeneral().DialogoError(vb::CurrentError(std::current_exception()), ui::vbOKOnly + ui::vbCritical);
            return false;
        }
    }
    bool completa = false;
    {
        SesionPropagacion sesion;
        completa = vb::Routine([&] { Propaga(*SesionActual(), PBActualizando, Codigo, Moneda, NivelSuperior); });
    }
    if (!propia) return completa;
    if (!completa) {
        db.DeshaceTransaccion();
        DescartaBorradoresPendientes();
        return false;
    }
    try {
        db.gCnn.CommitTrans();
    } catch (...) {
        vb::RethrowIfUnwind();
        const vb::ErrObject e = vb::CurrentError(std::current_exception());
        db.DeshaceTransaccion();
        DescartaBorradoresPendientes();
        gUtilGeneral().DialogoError(e, ui::vbOKOnly + ui::vbCritical);
        return false;
    }
    ReplicaBorradoresPendientes();
    return true;
}

const std::vector<std::string>& BorradoresPendientes() { return Pendientes(); }

void ReplicaBorradoresPendientes() {
    std::vector<std::string> lista;
    lista.swap(Pendientes());
    // A row written several times goes once, and many rows go in one call: the
    // targets take the rows as they stand after the commit either way.
    std::vector<std::string> unicas;
    std::unordered_set<std::string> vistas;
    for (const std::string& c : lista)
        if (vistas.insert(c).second) unicas.push_back(c);
    constexpr std::size_t kPorEnvio = 200;
    for (std::size_t i = 0; i < unicas.size(); i += kPorEnvio) {
        const std::size_t fin = std::min(unicas.size(), i + kPorEnvio);
        std::string condicion = unicas[i];
        if (fin - i > 1) {
            condicion = "(" + unicas[i] + ")";
            for (std::size_t j = i + 1; j < fin; ++j) condicion += " OR (" + unicas[j] + ")";
            condicion = "(" + condicion + ")";
        }
        session::ActualizaGEmpresas("Tormiral_BORRADOR", 1, "", "", "", "", "", "", condicion, "", false);
    }
}

void DescartaBorradoresPendientes() { Pendientes().clear(); }

void LiberaTotalesPropagacion() { TotalesModulo().reset(); }

}  // namespace items
