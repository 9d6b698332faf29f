// ActualizaCostosDependientes and its two helpers.
#include "items/services/cost_propagation.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <memory>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/services/totales.h"
#include "items/services/unit_equivalences.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/replication.h"
#include "platform/util/text.h"

namespace items {
namespace {

using ado::Currency;
namespace ui = platform::ui;

platform::suite::UtilGeneral& Util() { return platform::suite::gUtilGeneral(); }
database::DB_Dll& Db() { return database::gDBPrincipal(); }

std::unique_ptr<clsTotales>& TotalesModulo() {
    static std::unique_ptr<clsTotales> t;
    return t;
}
std::vector<std::string>& Pendientes() {
    static std::vector<std::string> p;
    return p;
}

std::string Texto(const std::string& v) { return Db().SQLValue(ado::Value(v), "'").AsText(); }
std::string Numero(const Currency& c) { return Db().SQLValue(ado::Value(c), "@").AsText(); }
std::string Ancho(const std::string& codigo, int ancho) { return Util().AnchoFijo(platform::text::Trim(codigo), ancho); }

ado::Value Campo(const ado::Recordset& rs, const char* columna) { return Util().ValorNoNulo(rs(columna)); }
std::string CampoTexto(const ado::Recordset& rs, const char* columna) { return Campo(rs, columna).AsText(); }
Currency CampoImporte(const ado::Recordset& rs, const char* columna) {
    std::string t = CampoTexto(rs, columna);
    const ado::Value v = Campo(rs, columna);
    if (v.type() != ado::Value::Type::String && !v.IsEmpty()) return v.ToCurrency();
    return Util().ConvierteMoneda(t);
}
bool CampoBooleano(const ado::Recordset& rs, const char* columna) {
    const ado::Value v = Campo(rs, columna);
    if (v.IsEmpty() || platform::text::Trim(v.AsText()).empty()) return false;
    return v.ToBool();
}
Currency Moneda(std::string texto) { return Util().ConvierteMoneda(texto); }

bool HayFilas(const ado::Recordset& rs) { return rs.State() == ado::adStateOpen && !rs.Eof(); }

// A write the database refused: its first error, as the error dialog shows it.
void VerificaEscritura() {
    auto& db = Db();
    if (!db.UltimaSentenciaFallo()) return;
    const ado::Errors& errores = db.gCnn.GetErrors();
    if (errores.Count() > 0) throw vb::Error(errores[0].nativeError, errores[0].description, errores[0].source);
    throw vb::Error(vb::err::kInvalidProcedureCall, "No se pudo grabar en la base de datos.");
}
void Ejecuta(const std::string& sql) {
    Db().EjecutaConsultaSQL(sql);
    VerificaEscritura();
}

// The error dialog of the utility library; any answer but retry or ignore
// abandons the whole propagation (ExitRoutine).
vb::Resume Dialogo(const vb::ErrObject& e) { return Util().DialogoError(e); }
void Paso(const vb::Step& paso) { vb::RunStep(paso, Dialogo); }

struct Ajustes {
    std::string clase;
    bool respetarMarkup = false;
    bool porBorrador = false;
};

Ajustes LeeAjustes() {
    Ajustes a;
    a.clase = platform::text::Trim(session::Cfg("CLASEPRECIOLISTAPROV"));
    if (session::Cfg("RETAIL") == "SI" && a.clase.empty()) a.clase = "1";
    a.respetarMarkup = session::Cfg("RespetarMKUP") == "SI";
    a.porBorrador = session::Cfg("PreciosArticulosPorBorrador") == "SI";
    return a;
}

std::string SentenciaDependientes(const std::string& codigo) {
    return "SELECT v_ma_insumos.*, Quendaril.DESCRIPCION AS Descripcion, Quendaril.COSTO AS Costo "
           "FROM V_MA_INSUMOS INNER JOIN Quendaril ON V_MA_INSUMOS.IdArticulo = Quendaril.IDARTICULO"
           " where V_MA_INSUMOS.idarticuloINSUMO = " +
           Texto(Ancho(codigo, 25)) + " and Quendaril.ActualizaCosto = 1";
}

// The cost of one component row; false when it cannot be costed (a unit
// without equivalence, or a price lookup given up).
bool CostoComponente(const ado::Recordset& fila, const std::string& moneda, Currency& costo) {
    costo = Currency();
    const double cantidad = Campo(fila, "Cantidad").IsEmpty() ? 0.0 : Campo(fila, "Cantidad").ToDouble();
    const std::string componente = CampoTexto(fila, "IdArticuloInsumo");
    ado::Recordset art;
    Db().AbrirRecordset("Select * from Quendaril where idarticulo = " + Texto(Ancho(componente, 25)), art);
    if (!HayFilas(art)) return true;  // no such article: counts 0

    auto& totales = TotalesModulo();
    if (!totales) totales = std::make_unique<clsTotales>();
    ArgsImporteLista a;
    a.idLista.clear();
    a.ClasePR = 0;
    a.CodArticulo = componente;
    a.TipoLista = "V";
    a.FechaCPte = ado::DateTime::Now().DatePart().ToDisplay();
    a.MonedaCpte = moneda;
    Currency unitario = totales->ImporteLista(a);
    if (totales->ImporteListaAbandonada())
        throw vb::Error(vb::err::kInvalidProcedureCall,
                        "No se obtuvo el precio del insumo " + platform::text::Trim(componente) + ".");

    const std::string unidadFila = platform::text::Trim(CampoTexto(fila, "IdUnidadInsumo"));
    // Units compare as the database compares codes (any case), as the window's line cost does.
    if (!platform::text::IEquals(platform::text::Trim(CampoTexto(art, "IdUnidad")), unidadFila)) {
        std::string operador, origen;
        double coeficiente = 0;
        bool sinUnidad = false;
        if (!IdArticuloTieneEquivalencias(platform::text::Trim(componente), unidadFila, operador, origen, coeficiente,
                                          sinUnidad)) {
            ui::MsgBox("No tiene equivalencia informada", ui::vbInformation, "ATENCION");
            return false;
        }
        unitario = AplicaCoeficienteUnidad(unitario, operador, coeficiente);
    }
    costo = Currency::FromDouble(unitario.ToDouble() * cantidad);
    costo = Moneda(session::FmtMoneda(costo, -1, false));
    return true;
}

Currency CostoTareas(const std::string& dependiente) {
    ado::Recordset rs;
    Db().AbrirRecordset(
        "SELECT V_MA_INSUMOSTAREAS.*, V_TA_Tareas.ValorCosto AS ValorCosto "
        "FROM V_MA_INSUMOSTAREAS INNER JOIN V_TA_Tareas ON V_MA_INSUMOSTAREAS.IdTarea = V_TA_Tareas.IdTarea "
        "WHERE V_MA_INSUMOSTAREAS.IDARTICULO = " + Texto(Ancho(dependiente, 25)),
        rs);
    Currency total;
    for (; HayFilas(rs); rs.MoveNext()) {
        Currency minutos = CampoImporte(rs, "Minutos");
        const int16_t segundos = static_cast<int16_t>(Campo(rs, "Segundos").IsEmpty() ? 0 : Campo(rs, "Segundos").ToInt());
        total += MinutosAHoras(minutos, segundos) * CampoImporte(rs, "ValorCosto");
    }
    Db().CierraRecordset(rs);
    return total;
}

void EscribeArticulo(const Ajustes& aj, const std::string& cambiado, const std::string& dependiente,
                     const Currency& costo) {
    const std::string usuario = Texto(database::gUsuarioSistema());
    const std::string clave = Texto(Ancho(dependiente, 25));
    if (aj.clase.empty()) {
        Ejecuta("update Quendaril set desdetrigger = 0, usuario = " + usuario + ",Costo = " + Numero(costo) +
                " where idarticulo = " + clave);
    } else {
        Ejecuta("update Quendaril set desdetrigger = 0,usuario = " + usuario +
                ", OBSERVACIONES = " + Texto("CAMBIA COSTO " + platform::text::Trim(cambiado)) + ",Precio" + aj.clase +
                " = " + Numero(costo) + ",Costo = " + Numero(costo) + " where idarticulo = " + clave);
    }
}

void EscribeBorrador(const std::string& dependiente, const std::string& idLista, const Currency& costo,
                     const Currency& precio) {
    auto& db = Db();
    const std::string lista = Util().AnchoFijo(platform::text::Trim(idLista), 4);
    const std::string condicion = " IDARTICULO = " + Texto(dependiente) + " AND TIPOLISTA = 'V' and idlista =" +
                                  Texto(lista);
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM Tormiral_BORRADOR WHERE IDARTICULO = " + Texto(Ancho(dependiente, 25)) +
                          " AND TIPOLISTA = 'V' and idlista =" + Texto(lista),
                      rs, std::nullopt, ado::adOpenDynamic, ado::adLockOptimistic);
    if (rs.State() != ado::adStateOpen) throw vb::Error(vb::err::kObjectNotSet, "No se pudo abrir el borrador.");
    if (rs.Eof()) rs.AddNew();
    ado::Value tipo(8);
    rs("idLista") = ado::Value(lista);
    rs("Nombre") = ado::Value(platform::text::Trim(
        db.DatosTabla("TormiralCAB", lista, "NOMBRE", "IDLISTA", &tipo,
                      "IDLISTA=" + Texto(lista) + " AND TIPOLISTA='V'", true, false)
            .AsText()));
    rs("IdArticulo") = ado::Value(dependiente);
    rs("Costo") = ado::Value(costo);
    rs("precio4") = ado::Value(precio);
    rs("desdetrigger") = ado::Value(0);
    rs("TipoLista") = ado::Value("V");
    rs("Usuario") = ado::Value(database::gUsuarioSistema());
    try {
        rs.Update();
    } catch (...) {
        vb::RethrowIfUnwind();
        rs.CancelUpdate();
        db.CierraRecordset(rs);
        throw;
    }
    db.CierraRecordset(rs);
    Pendientes().push_back(condicion);
}

void PreciaVentas(const Ajustes& aj, const std::string& dependiente, const Currency& costo) {
    ado::Recordset rs;
    Db().AbrirRecordset("SELECT * FROM Tormiral WHERE IDARTICULO=" + Texto(Ancho(dependiente, 25)) +
                            " AND TIPOLISTA='V'",
                        rs);
    for (; HayFilas(rs); rs.MoveNext()) {
        // The dialog repaints; nothing the operator does reaches it meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        Paso([&] {
            std::string codigo = CampoTexto(rs, "IdArticulo");
            const Currency precio =
                ObtienePrecioVentaArticulo(codigo, costo, CampoImporte(rs, "Utilidad"), CampoBooleano(rs, "ConIva"));
            if (aj.porBorrador) {
                EscribeBorrador(dependiente, CampoTexto(rs, "idLista"), costo, precio);
            } else {
                Ejecuta("UPDATE Tormiral SET DESDETRIGGER = 0,usuario = " + Texto(database::gUsuarioSistema()) +
                        ", COSTO = " + Numero(costo) + ", PRECIO4 =" + Numero(precio) + " WHERE IDARTICULO =  " +
                        Texto(Ancho(dependiente, 25)) + " AND TIPOLISTA='V' AND IDLISTA=" +
                        Texto(CampoTexto(rs, "idLista")));
            }
        });
    }
    Db().CierraRecordset(rs);
}

// One level of the walk. ExitRoutine leaves it when the operator gives up.
void Propaga(QProgressBar* barra, const std::string& codigo, const std::string& moneda, bool nivelSuperior) {
    const Ajustes aj = LeeAjustes();
    ado::Recordset dependientes;
    Paso([&] {
        Db().AbrirRecordset(SentenciaDependientes(codigo), dependientes);
        if (dependientes.State() != ado::adStateOpen)
            throw vb::Error(vb::err::kObjectNotSet, "No se pudieron leer los articulos que usan " +
                                                        platform::text::Trim(codigo) + ".");
    });
    if (dependientes.State() != ado::adStateOpen) return;

    const long total = dependientes.RecordCount();
    long posicion = 1;
    if (nivelSuperior && barra) {
        barra->setMinimum(0);
        barra->setMaximum(100);
    }
    for (; HayFilas(dependientes); dependientes.MoveNext()) {
        if (nivelSuperior && barra && total > 0) barra->setValue(static_cast<int>(posicion * 100 / total));
        ++posicion;
        const std::string dependiente = CampoTexto(dependientes, "IdArticulo");

        Currency nuevo;
        bool completo = true;  // every component costed
        bool tieneComponentes = false;
        ado::Recordset componentes;
        Paso([&] {
            Db().AbrirRecordset("SELECT * FROM V_MA_INSUMOS where V_MA_INSUMOS.idarticulo = " +
                                    Texto(Ancho(dependiente, 25)),
                                componentes);
            tieneComponentes = HayFilas(componentes);
        });
        if (tieneComponentes) {
            for (; HayFilas(componentes); componentes.MoveNext()) {
                bool hecho = false;
                Paso([&] {
                    Currency c;
                    const bool ok = CostoComponente(componentes, moneda, c);
                    if (!ok) completo = false;
                    nuevo += c;
                    hecho = true;
                });
                if (!hecho) completo = false;  // a component passed over after an error
            }
            Db().CierraRecordset(componentes);
            bool tareas = false;
            Paso([&] {
                nuevo += CostoTareas(dependiente);
                tareas = true;
            });
            // A cost is written only when it holds every component and task.
            if (completo && tareas) {
                bool escrito = false;
                Paso([&] {
                    EscribeArticulo(aj, codigo, dependiente, nuevo);
                    escrito = true;
                });
                if (escrito && aj.respetarMarkup) Paso([&] { PreciaVentas(aj, dependiente, nuevo); });
            }
        }
        if (nivelSuperior) Propaga(barra, dependiente, moneda, false);
    }
    Db().CierraRecordset(dependientes);
}

}  // namespace

ado::Currency MinutosAHoras(Currency& Minutos, const int16_t& Segundos) {
    Minutos += Currency::FromDouble(static_cast<double>(Segundos) / 60.0);
    return Currency::FromDouble(Minutos.ToDouble() / 60.0);
}

ado::Currency ObtienePrecioVentaArticulo(std::string& Codigo, Currency Costo, Currency Utilidad, bool PrecioConIVA) {
    auto& db = Db();
    Codigo = Ancho(Codigo, 25);
    Currency tasa;
    bool exento = false;
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO=" + Texto(Codigo), rs);
    if (HayFilas(rs)) {
        tasa = Moneda(CampoTexto(rs, "TasaIVA"));
        exento = CampoBooleano(rs, "Exento");
    }
    db.CierraRecordset(rs);
    if (Utilidad == Currency()) return Costo;
    const double margen = 1 + Utilidad.ToDouble() / 100;
    if (!PrecioConIVA || exento) return Currency::FromDouble(Costo.ToDouble() * margen);
    if (tasa == Currency()) tasa = Moneda(session::Cfg("piva"));
    return Currency::FromDouble((1 + tasa.ToDouble() / 100) * Costo.ToDouble() * margen);
}

bool ActualizaCostosDependientes(QProgressBar* PBActualizando, const std::string& Codigo, const std::string& Moneda,
                                 bool NivelSuperior) {
    auto& db = Db();
    const bool propia = !db.gCnn.InTransaction();
    if (propia) {
        try {
            db.IniciaTransaccion();
        } catch (...) {
            vb::RethrowIfUnwind();
            Util().DialogoError(vb::CurrentError(std::current_exception()), ui::vbOKOnly + ui::vbCritical);
            return false;
        }
    }
    const bool completa = vb::Routine([&] { Propaga(PBActualizando, Codigo, Moneda, NivelSuperior); });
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
        Util().DialogoError(e, ui::vbOKOnly + ui::vbCritical);
        return false;
    }
    ReplicaBorradoresPendientes();
    return true;
}

const std::vector<std::string>& BorradoresPendientes() { return Pendientes(); }

void ReplicaBorradoresPendientes() {
    std::vector<std::string> lista;
    lista.swap(Pendientes());
    for (const std::string& condicion : lista)
        session::ActualizaGEmpresas("Tormiral_BORRADOR", 1, "", "", "", "", "", "", condicion, "", false);
}

void DescartaBorradoresPendientes() { Pendientes().clear(); }

void LiberaTotalesPropagacion() { TotalesModulo().reset(); }

}  // namespace items
