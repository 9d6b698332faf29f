// Deleting an article from either item window (BORRAR, answered Yes), on the
// station's database, through the SQLite back end and through the ODBC back
// end (SQLite ODBC driver): an article that other data uses is refused in
// words naming what uses it, with every table as it was and the article left
// on screen; an unused one goes whole, leaving no row anywhere that names it
// and none of its pictures; a failure at any statement of the deletion leaves
// every table as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/clerk_harness.h"
#include "items/window/commands_fixture.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/retail_station_fixture.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_interior.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/operator.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/text.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace {

using itemstest::InteriorBase;
using platform::text::Trim;
using platform::ui::ScriptedOperator;
using platform::ui::vbOK;
using platform::ui::vbYes;
namespace faults = ado::sqlite_faults;

// A code of digits as the tables store it: right-aligned in 25 characters.
std::string K(const std::string& codigo) { return std::string(25 - codigo.size(), ' ') + codigo; }
// The size variant the tests give an article.
std::string Variante(const std::string& codigo) { return codigo + "|H|1|1"; }

// ---- Every table, every row ----

namespace clerk = itemstest::clerk;

// Every row that differs between the photographs, by table and row key
// (rowid), each column and value; empty when they are exactly the same.
std::string DiferenciasExactas(const clerk::Foto& antes, const clerk::Foto& despues) {
    std::string r;
    std::set<std::string> tablas;
    for (const auto& [t, _] : antes) tablas.insert(t);
    for (const auto& [t, _] : despues) tablas.insert(t);
    static const clerk::Tabla vacia;
    for (const std::string& t : tablas) {
        const clerk::Tabla& a = antes.count(t) ? antes.at(t) : vacia;
        const clerk::Tabla& d = despues.count(t) ? despues.at(t) : vacia;
        const clerk::Tabla& forma = a.columnas.empty() ? d : a;
        std::set<long long> claves;
        for (const auto& [k, _] : a.filas) claves.insert(k);
        for (const auto& [k, _] : d.filas) claves.insert(k);
        for (long long k : claves) {
            const auto fa = a.filas.find(k), fd = d.filas.find(k);
            if (fa != a.filas.end() && fd != d.filas.end() && fa->second == fd->second) continue;
            if (fa != a.filas.end()) r += t + "[" + std::to_string(k) + "] - " + clerk::TextoFila(forma, fa->second) + "\n";
            if (fd != d.filas.end()) r += t + "[" + std::to_string(k) + "] + " + clerk::TextoFila(forma, fd->second) + "\n";
        }
    }
    return r;
}

// A row naming the article or one of its variants in any text column.
bool NombraArticulo(const std::vector<std::string>& fila, const std::string& codigo) {
    for (const std::string& v : fila) {
        if (v.size() < 2 || v.front() != '\'') continue;
        const std::string valor = Trim(v.substr(1, v.size() - 2));
        if (valor == codigo || valor.rfind(codigo + "|", 0) == 0) return true;
    }
    return false;
}

// The photograph less every row that names the article or a variant.
clerk::Foto SinFilasDe(clerk::Foto f, const std::string& codigo) {
    for (auto& [t, tabla] : f) std::erase_if(tabla.filas, [&](const auto& par) { return NombraArticulo(par.second, codigo); });
    return f;
}

// ---- The windows and back ends ----

template <class V, bool Odbc>
struct Caso {
    using Ventana = V;
    static constexpr bool kOdbc = Odbc;
};
using Estandar = items::ventana::FrmMA_Articulos;
using Retail = items::ventana::FrmMA_ArticulosSuper;
using Casos = testing::Types<Caso<Estandar, false>, Caso<Estandar, true>, Caso<Retail, false>, Caso<Retail, true>>;
struct NombreDeCaso {
    template <class C>
    static std::string GetName(int) {
        return std::string(std::is_same_v<typename C::Ventana, Retail> ? "Retail" : "Estandar") +
               (C::kOdbc ? "Odbc" : "Sqlite");
    }
};

// The station's database in place of the fixture's before it is opened: the
// retail station's for the retail window.
struct BaseDeEstacion {
    BaseDeEstacion(const std::string& archivo, bool retail) {
        if (retail) itemstest::BaseDeLaEstacion(archivo, false);
    }
};

template <class C>
class Borrado : public itemstest::ComandosDe<typename C::Ventana> {
protected:
    using Base = itemstest::ComandosDe<typename C::Ventana>;
    static constexpr bool kRetail = Base::kRetail;

    BaseDeEstacion estacion_{this->db_.path(), kRetail};

    virtual bool Dispersa() const { return false; }
    void BaseAbierta() override {
        if (Dispersa()) testsupport::HazDispersa(this->db_.path());
        if (C::kOdbc) {
            database::LiberaInstancias();
            this->AbrirPrincipal("Driver=SQLite3;Database=" + this->db_.path() + ";");
        }
    }
    void SetUp() override {
        Base::SetUp();
        this->Ejecuta("DELETE FROM V_TA_TPV");
    }

    // An article of digits with a row in every table of its own (prices,
    // equivalences, categories, draft prices, components, tasks, documents,
    // stock limits, similar articles both ways, a survey, an offer) and, when
    // asked, a size variant with rows of its own.
    void CreaArticulo(const std::string& codigo, bool conVariante) {
        const std::string k = "'" + K(codigo) + "'";
        const std::string v = "'" + Variante(codigo) + "'";
        const std::string id = codigo.substr(codigo.size() - 3);
        std::vector<std::string> s = {
            "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, PRECIO1, PRECIO4, PoliticaPrecios) "
            "VALUES (" + k + ", 'YERBA D''ALBA 1KG', 'UN', 100, 150, 123.45, 'P1')",
            "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES (" + k + ", 'UN', 'UN', 1)",
            "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES (" + k + ", 'CJ', 'UN', 12)",
            "INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, COSTO, PRECIO1) VALUES ('   1', "
            "'LISTA MAYORISTA', " + k + ", 'V', 100, 150)",
            "INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, COSTO, CUENTAPROVEEDOR) VALUES ('0002', "
            "'MOLINOS SANTA ROSA S.A.', " + k + ", 'C', 90, '2002')",
            "INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES (" + k + ", '   4')",
            "INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, COSTO) VALUES (" + k + ", 'B', '', 1)",
            "INSERT INTO V_MA_INSUMOS (IdArticulo, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES (" + k + ", '" +
                K("3") + "', 'UN', 2)",
            "INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Minutos, Segundos) VALUES (" + k + ", 'ETIQ', 12, 30)",
            "INSERT INTO Quendaril_REL (IDARTICULO, ruta_archivo, Observaciones) VALUES (" + k +
                ", '/srv/docs/yerba.pdf', 'Ficha')",
            "INSERT INTO V_TA_DEPOSITO_MM (IdArticulo, IdDeposito, Minimo, Maximo) VALUES (" + k + ", '   1', 5, 50)",
            "INSERT INTO b_articulos_equivalencias (IDARTICULO1, IDARTICULO2) VALUES (" + k + ", '" + K("13") + "')",
            "INSERT INTO b_articulos_equivalencias (IDARTICULO1, IDARTICULO2) VALUES ('" + K("14") + "', " + k + ")",
            "INSERT INTO v_mv_compulsa (idcompulsa, idarticulo, competidor1, compulsa1) VALUES (9" + id + ", " + k +
                ", 'OTRO SUPER', 149)",
            "INSERT INTO v_mv_insert (idinsert, idarticulo, PrecioOferta) VALUES (9" + id + ", " + k + ", 140)",
        };
        if (conVariante) {
            s.push_back("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, SexoDefault, TalleDefault, "
                        "ColorDefault) VALUES (" + v + ", 'YERBA D''ALBA 1KG H 1 1', 'UN', 'H', '1', '1')");
            s.push_back("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES (" + v +
                        ", 'UN', 'UN', 1)");
            s.push_back("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, COSTO, PRECIO1) VALUES ('   1', "
                        "'LISTA MAYORISTA', " + v + ", 'V', 100, 150)");
            s.push_back("INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES (" + v + ", '   4')");
        }
        for (const std::string& x : s) this->Ejecuta(x);
    }

    // The window open and shown, the article loaded.
    typename C::Ventana& Carga(const std::string& codigo) {
        auto& w = this->w_ ? *this->w_ : this->AbreParaComandos();
        this->EnterCodigo(codigo);
        EXPECT_TRUE(InteriorBase::ArticuloCargado(w)) << codigo;
        return w;
    }

    // What the window shows: every field bound to a column, every box.
    std::vector<std::pair<std::string, std::string>> Pantalla() {
        std::vector<std::pair<std::string, std::string>> p;
        for (QWidget* c : this->w_->txtFields)
            if (c) p.emplace_back(this->w_->ColumnaDe(c), items::TextoControl(c));
        for (QCheckBox* c : InteriorBase::ChkFields(*this->w_))
            if (c) p.emplace_back(this->w_->ColumnaDe(c), std::to_string(static_cast<int>(c->checkState())));
        return p;
    }

    std::string Titulo() const { return kRetail ? "ATENCION!" : "Atención!"; }

    // BORRAR answered Yes on `op`, which also holds what comes after it.
    void Borra(ScriptedOperator& op) {
        if constexpr (kRetail) op.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        this->w_->UtilBriv1_click("BORRAR");
    }
    static void Pregunta(ScriptedOperator& op) {
        op.AnswerMsgBox(vbYes).Text("Confirma la baja de este registro?");
    }
    void EsperaRechazo(ScriptedOperator& op, const std::string& texto) {
        op.AnswerMsgBox(vbOK).Text(texto).Title(Titulo()).Style(platform::ui::vbOKOnly + platform::ui::vbExclamation);
    }

    // Refused in those words: every table as it was, the article on screen as
    // it showed it.
    void RechazadoSinCambios(const std::string& codigo, const std::string& texto) {
        auto& w = Carga(codigo);
        const clerk::Foto antes = clerk::Fotografia(this->db_.path());
        const auto pantalla = Pantalla();
        Pregunta(this->op_);
        EsperaRechazo(this->op_, texto);
        Borra(this->op_);
        EXPECT_EQ(DiferenciasExactas(antes, clerk::Fotografia(this->db_.path())), "");
        EXPECT_TRUE(InteriorBase::HayError(w));
        EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
        EXPECT_FALSE(InteriorBase::EsBaja(w));
        EXPECT_EQ(Pantalla(), pantalla);
        EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    }

    // Deleted whole: every row naming the article or a variant gone, every
    // other row as it was, the window cleared.
    void BorradoEntero(const std::string& codigo) {
        auto& w = Carga(codigo);
        const clerk::Foto antes = clerk::Fotografia(this->db_.path());
        Pregunta(this->op_);
        Borra(this->op_);
        const clerk::Foto despues = clerk::Fotografia(this->db_.path());
        EXPECT_EQ(DiferenciasExactas(SinFilasDe(antes, codigo), despues), "");
        EXPECT_NE(DiferenciasExactas(antes, despues), "");
        EXPECT_FALSE(InteriorBase::HayError(w));
        EXPECT_FALSE(InteriorBase::ArticuloCargado(w));
        EXPECT_EQ(this->T("IdArticulo"), "");
        EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    }

    static std::string Rechazo(const std::string& sujeto, const std::string& usos) {
        return "El artículo " + sujeto + " " + usos + "; no se puede borrar. Márquelo \"De Baja / Bloqueado\".";
    }
};

TYPED_TEST_SUITE(Borrado, Casos, NombreDeCaso);

// One kind of data that uses an article: its rows ("{k}" the code as stored,
// "{c}" without blanks, "{v}" the variant's) and what the refusal names.
struct Uso {
    const char* nombre;
    const char* fila;
    const char* leyenda;
    bool conVariante = false;
    bool procedencia = false;  // variants tied to their parent by their origin
};

std::string ConCodigo(std::string s, const std::string& codigo) {
    const std::pair<std::string, std::string> marcas[] = {{"{k}", K(codigo)}, {"{c}", codigo}, {"{v}", Variante(codigo)}};
    for (const auto& [marca, valor] : marcas)
        for (size_t i = s.find(marca); i != std::string::npos; i = s.find(marca, i + valor.size()))
            s.replace(i, marca.size(), valor);
    return s;
}

const Uso kUsos[] = {
    {"Movimiento",
     "INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo) VALUES ('{k}', '2026-03-02', '   1', "
     "'FA', -2, 100)",
     "movimientos de stock (1)"},
    {"Reserva", "INSERT INTO STK_Reservas (IDARTICULO, IdDeposito, Cantidad) VALUES ('{k}', '   1', 3)", "reservas (1)"},
    {"Lote", "INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, CANTIDAD) VALUES ('{k}', '   1', 'L-77', 4)",
     "lotes y series (1)"},
    {"Existencia", "INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito) VALUES ('{k}', '   1')",
     "existencias por depósito (1)"},
    {"SaldoPorUnidad",
     "INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES ('{k}', 'CJ', '   1', 2)",
     "saldos de stock por unidad (1)"},
    {"SaldoPorPosicion",
     "INSERT INTO AC_SALDOSLAYOUT (iddeposito, idarticulo, idposicion, saldo) VALUES ('   1', '{k}', 'A-01', 6)",
     "saldos por posición (1)"},
    // A line may hold the code without its blanks.
    {"LineaDeVenta",
     "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, CANTIDAD) VALUES ('FA', "
     "'A000100009999', 0, '{c}', 1, 2)",
     "líneas de comprobantes de venta (1)"},
    {"LineaDeCompra",
     "INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, IDARTICULO, CANTIDAD) VALUES ('FC', 'A000100009999', "
     "'2002', '{k}', 5)",
     "líneas de comprobantes de compra (1)"},
    {"Preparacion",
     "INSERT INTO mv_preparacion_detalles (idpreparacion, tc, idcomprobante, IdArticulo, cantidad) VALUES (77, 'NP', "
     "'A000100000077', '{c}', 1)",
     "líneas de preparación de pedidos (1)"},
    {"Componente",
     "INSERT INTO V_MA_INSUMOS (IdArticulo, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES ('KIT-FIJ', '{k}', "
     "'UN', 1)",
     "usos como componente de otros artículos (1)"},
    {"Cotizacion", "INSERT INTO v_mv_cotizar (IdCotizacion, IdArticulo, Cot_Otros3) VALUES (9{c}, 'BOLSA-50X60', '{k}')",
     "cotizaciones (1)"},
    {"Posicion", "INSERT INTO ma_posiciones (IdDeposito, IdPosicion, IdArticulo) VALUES ('   1', 'Z-{c}', '{k}')",
     "posiciones de depósito (1)"},
    {"HistorialDePrecios",
     "INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, COSTO) VALUES ('{k}', '2026-01-05T10:00:00', "
     "'ADMIN', 90)",
     "registros del historial de precios (1)"},
    {"Faltante",
     "INSERT INTO V_MV_FALTANTES (FechaHora, IdArticulo, Descripcion, Usuario) VALUES ('2026-02-01T09:00:00', '{k}', "
     "'YERBA', 'VENDEDOR')",
     "faltantes informados (1)"},
    // The variant that would go with it has a stock movement.
    {"VarianteConMovimiento",
     "INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo) VALUES ('{v}', '2026-03-02', '   1', "
     "'FA', -1, 100)",
     "movimientos de stock (1)", true},
    // Where the origin ties variants to their parent: another article.
    {"VariantePorProcedencia",
     "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, Procedencia) VALUES ('{c}7', 'YERBA D''ALBA 500G', "
     "'UN', '{k}')",
     "variantes (1)", false, true},
};

// Each kind of use alone refuses the deletion in words naming it; every
// table stays as it was and the window keeps the article as it showed it.
TYPED_TEST(Borrado, UsedArticleIsRefusedAndNothingChanges) {
    int n = 0;
    for (const Uso& u : kUsos) {
        SCOPED_TRACE(u.nombre);
        const std::string codigo = std::to_string(90410 + n++);
        this->CreaArticulo(codigo, u.conVariante);
        this->Ejecuta(ConCodigo(u.fila, codigo));
        if (u.procedencia) this->Configura("PROCEDENCIACOMOID", "SI");
        const std::string sujeto = codigo + (u.conVariante ? " y sus variantes tienen" : " tiene");
        this->RechazadoSinCambios(codigo, this->Rechazo(sujeto, u.leyenda));
        EXPECT_THAT(this->op_.Unexpected(), testing::IsEmpty());
        EXPECT_THAT(this->op_.Leftover(), testing::IsEmpty());
    }
}

// The demo's article 4 as the clerk finds it: every use counted.
TYPED_TEST(Borrado, DemoArticleFourIsRefusedNamingEveryUse) {
    this->RechazadoSinCambios("4", this->Rechazo("4 tiene", "movimientos de stock (5), reservas (2), lotes y series (3), "
                                                            "líneas de comprobantes de venta (2), usos como componente "
                                                            "de otros artículos (1)"));
}

// An article nothing uses goes with every row of its own and its variant's;
// no row anywhere names it afterwards, every other row is as it was.
TYPED_TEST(Borrado, UnusedArticleGoesWhole) {
    this->CreaArticulo("90401", true);
    // Where the origin would tie variants, none names it.
    this->Configura("PROCEDENCIACOMOID", "SI");
    this->BorradoEntero("90401");
    EXPECT_THAT(this->op_.Unexpected(), testing::IsEmpty());
}

// A demo article nothing uses (a kit with its components, categories and
// tasks) goes whole, on the station's database and on its sparse copy.
template <class C>
class BorradoDisperso : public Borrado<C> {
protected:
    bool Dispersa() const override { return true; }
};
TYPED_TEST_SUITE(BorradoDisperso, Casos, NombreDeCaso);

TYPED_TEST(Borrado, DemoKitNothingUsesGoesWhole) { this->BorradoEntero("KIT-CANASTA"); }
TYPED_TEST(BorradoDisperso, DemoKitNothingUsesGoesWhole) { this->BorradoEntero("KIT-CANASTA"); }

// The station's data folder holding pictures (each with its five
// thumbnails) of the article, of its variant and of two others: "904011",
// whose code begins with the article's, and the demo's 101.
template <class C>
class BorradoConImagenes : public Borrado<C> {
protected:
    void BaseAbierta() override {
        Borrado<C>::BaseAbierta();
        hogar_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", datos_.path());
    }
    // The picture files of a code: its picture and its thumbnails.
    static std::vector<std::string> ArchivosDe(const std::string& codigo) {
        std::vector<std::string> r = {"Imagenes/ImagenesWeb/" + codigo + ".jpg"};
        for (int i = 0; i < 5; ++i)
            r.push_back("Imagenes/ImagenesWeb/thumbs" + std::to_string(i) + "/" + codigo + ".bmp");
        return r;
    }
    void EscribeImagenes(const std::string& codigo) {
        QImage foto(40, 30, QImage::Format_RGB32);
        foto.fill(Qt::darkCyan);
        for (const std::string& a : ArchivosDe(codigo)) {
            std::filesystem::create_directories(std::filesystem::path(datos_.file(a)).parent_path());
            ASSERT_TRUE(foto.save(QString::fromStdString(datos_.file(a)), a.ends_with(".jpg") ? "JPG" : "BMP")) << a;
        }
    }
    // The files of the data folder, by path relative to it.
    std::set<std::string> Archivos() const {
        std::set<std::string> r;
        for (const auto& e : std::filesystem::recursive_directory_iterator(datos_.path()))
            if (e.is_regular_file()) r.insert(std::filesystem::relative(e.path(), datos_.path()).generic_string());
        return r;
    }
    testsupport::TestFolder datos_;
    std::unique_ptr<testsupport::EnvGuard> hogar_;
};
TYPED_TEST_SUITE(BorradoConImagenes, Casos, NombreDeCaso);

// An article nothing uses goes with its pictures and its variant's; the
// other articles' pictures stay. A refused deletion leaves every picture.
TYPED_TEST(BorradoConImagenes, DeletedArticleTakesItsOwnPicturesOnly) {
    for (const std::string& c : {std::string("90401"), Variante("90401"), std::string("904011"), std::string("101"),
                                 std::string("90402")})
        this->EscribeImagenes(c);
    this->CreaArticulo("90402", false);
    this->Ejecuta(ConCodigo(kUsos[0].fila, "90402"));
    const std::set<std::string> todos = this->Archivos();
    this->RechazadoSinCambios("90402", this->Rechazo("90402 tiene", kUsos[0].leyenda));
    EXPECT_EQ(this->Archivos(), todos);

    this->CreaArticulo("90401", true);
    this->BorradoEntero("90401");
    std::set<std::string> quedan = todos;
    for (const std::string& c : {std::string("90401"), Variante("90401")})
        for (const std::string& a : this->ArchivosDe(c)) EXPECT_EQ(quedan.erase(a), 1u) << a;
    EXPECT_EQ(this->Archivos(), quedan);
}

// A reference the program does not know, refused by the database itself
// (SQLite's foreign key, native 547): told in the program's words, never the
// database's, and nothing written.
template <class C>
class BorradoConClaveAjena : public Borrado<C> {};
using CasosSqlite = testing::Types<Caso<Estandar, false>, Caso<Retail, false>>;
TYPED_TEST_SUITE(BorradoConClaveAjena, CasosSqlite, NombreDeCaso);

TYPED_TEST(BorradoConClaveAjena, RefusalByTheDatabaseIsToldInTheProgramsWords) {
    this->CreaArticulo("90401", false);
    this->Ejecuta("CREATE TABLE ETIQUETAS_GONDOLA (ID int PRIMARY KEY, IDARTICULO char(25) NOT NULL "
                  "REFERENCES Quendaril (IDARTICULO))");
    this->Ejecuta("INSERT INTO ETIQUETAS_GONDOLA (ID, IDARTICULO) VALUES (1, '" + K("90401") + "')");
    this->RechazadoSinCambios("90401", this->Rechazo("90401 tiene", "otros datos que lo usan"));
}

// A failure at each statement of the deletion in turn, as the database would
// report a deadlock (1205) or a reference it refuses (547): every table as
// it was, one box after the rollback (the database's text for the deadlock,
// the program's words for the reference, never the database's), the article
// on screen as it was. The last run, whose fault no longer fires, deletes it
// whole.
TYPED_TEST(Borrado, FailureAtAnyStatementLeavesEverythingAsItWas) {
    for (const long nativo : {1205L, 547L}) {
        SCOPED_TRACE(nativo);
        this->CreaArticulo("90401", true);
        auto& w = this->Carga("90401");
        const clerk::Foto antes = clerk::Fotografia(this->db_.path());
        const auto pantalla = this->Pantalla();
        int fallidas = 0;
        for (int n = 0; n < 80; ++n) {
            SCOPED_TRACE("statement " + std::to_string(n));
            ScriptedOperator op;
            platform::ui::OperatorGuard guardia(op);
            this->Pregunta(op);
            if (nativo == 547)
                this->EsperaRechazo(op, this->Rechazo("90401 y sus variantes tienen", "otros datos que los usan"));
            else
                op.AnswerMsgBox(vbOK).TextContains("(simulated fault 1205)").Style(platform::ui::vbOKOnly);
            faults::FailStatement(this->db_.path(), n, nativo);
            this->Borra(op);
            if (faults::StatementFaultPending(this->db_.path())) {
                faults::Reset();
                EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
                EXPECT_EQ(DiferenciasExactas(SinFilasDe(antes, "90401"), clerk::Fotografia(this->db_.path())), "");
                EXPECT_FALSE(InteriorBase::HayError(w));
                break;
            }
            ++fallidas;
            EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
            EXPECT_THAT(op.Leftover(), testing::IsEmpty());
            ASSERT_EQ(DiferenciasExactas(antes, clerk::Fotografia(this->db_.path())), "");
            EXPECT_TRUE(InteriorBase::HayError(w));
            EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
            EXPECT_EQ(this->Pantalla(), pantalla);
            EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
        }
        // The loaded row checked, the variants read, the uses counted, the
        // article's and the variant's rows deleted.
        EXPECT_GE(fallidas, 40);
    }
}

}  // namespace
