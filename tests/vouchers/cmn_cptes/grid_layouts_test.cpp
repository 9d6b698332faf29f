// The line grids laid out for a voucher type, its system and the settings:
// every shown column of each grid with its caption and width in X and measured
// text terms, the captions of the hidden working columns, alignments, the
// width cap, and the edit boxes bound to each column.
#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/codesearch/tag.h"
#include "items/forms/control_utility.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "session/session_config.h"
#include "voucher_class_fixture.h"

namespace {

using platform::ui::FlexGrid;

// A width as the layouts write it: terms of n X (each measured on its own;
// negative: taken off), measured texts and a constant.
struct Ancho {
    // Each entry is a run of that many X, kept apart from the others until Mide measures it.
    std::vector<int> xs = {};
    // Texts measured as they are written, one by one.
    std::vector<std::string> textos = {};
    // Twips added after the measuring; negative when a layout takes a fixed amount off.
    long mas = 0;
};
// X(0) measures nothing, which Esperadas treats as a hidden column.
Ancho X(int n) { return {{n}}; }
Ancho TW(const std::string& t) { return {{}, {t}}; }
// Terms are appended, not merged: X(29) + X(11) stays as two runs. Each run is converted to whole
// twips on its own, so one run of 40 could come out slightly different from the sum the layout
// makes.
Ancho operator+(Ancho a, const Ancho& b) {
    a.xs.insert(a.xs.end(), b.xs.begin(), b.xs.end());
    a.textos.insert(a.textos.end(), b.textos.begin(), b.textos.end());
    a.mas += b.mas;
    return a;
}
// Takes off a fixed number of twips, as in X(39) + X(11) - 480, which keeps the runs 39 and 11 and
// sets the constant to -480.
Ancho operator-(Ancho a, long k) {
    a.mas -= k;
    return a;
}
// The runs of b are added with their sign turned, so X(15) - X(1) holds 15 and -1 and is measured
// as two widths, not as X(14). Texts and constant of b are not carried over, so b has to be a
// plain sum of X terms, as it is in the cases below.
Ancho operator-(Ancho a, const Ancho& b) {
    for (int n : b.xs) a.xs.push_back(-n);
    return a;
}
constexpr long kDefecto = -1;  // the control's own width, never set

// One expected column. The width stays as terms until Esperadas measures it, so the lists of cases
// can be built before there is a host widget with a font to measure in.
struct Columna {
    int c;
    std::string titulo;
    Ancho ancho;
};

// Gives each test four empty grids and three edit boxes under one host widget, lays them out
// through Dispone and compares the result as text. Visibles describes what a grid shows and
// Esperadas describes what a list of Columna asks for, in the same format, so a failure prints
// both layouts in full. The timber switch is a global that changes the articles grid; it is saved,
// turned off and put back.
class DisposicionGrillas : public clasecptestest::ConClaseComprobantes {
protected:
    void SetUp() override {
        ConClaseComprobantes::SetUp();
        maderera_ = session::gMaderera;
        // Off by default, so that the timber columns appear just in the cases that ask for them.
        session::gMaderera = false;
        anfitrion_ = std::make_unique<QWidget>();
        // The loop goes over the addresses of the members in order to fill them. A width of 3000
        // pixels keeps the columns clear of the cap, which depends on the grid's width and has its
        // own test.
        for (auto* g : {&tareas_, &articulos_, &otros_, &control_}) {
            *g = new FlexGrid(anfitrion_.get());
            (*g)->resize(3000, 200);
        }
        // The names matter: TextPropiedades tells by the box's name which grid it serves.
        txtTareas_ = Caja("TxtEdit");
        txtArticulos_ = Caja("TxtEdit2");
        txtOtros_ = Caja("TxtEdit3");
    }
    // Deleting the host deletes the grids and boxes with it, as Qt children, so they go before the
    // base takes down what it set up.
    void TearDown() override {
        anfitrion_.reset();
        session::gMaderera = maderera_;
        ConClaseComprobantes::TearDown();
    }
    QLineEdit* Caja(const char* nombre) {
        auto* c = new QLineEdit(anfitrion_.get());
        c->setObjectName(nombre);
        // Shown explicitly, so that a layout which hides the box makes a difference the test can
        // see.
        c->setVisible(true);
        return c;
    }

    // A new class instance for each layout, because some settings are read at creation. Call
    // Configura before Dispone, or the layout will not see the change.
    void Dispone(const std::string& tc) {
        vouchers::ClsCmnCptes cls;
        cls.InicializaGrids(tareas_, articulos_, otros_, txtTareas_, txtArticulos_, txtOtros_, *anfitrion_, tc,
                            control_);
    }

    // Measures with the host's font, the one the layout is given to work with. Each run or text is
    // turned into whole twips before it is added, because rounding the sum just once could differ
    // by a few twips from the layout's own figure. A negative run is measured by its length and
    // then taken off.
    long Mide(const Ancho& a) const {
        QFontMetrics fm(anfitrion_->font());
        auto tw = [&](const QString& t) { return static_cast<long>(platform::ui::PixelsToTwips(fm.horizontalAdvance(t))); };
        long w = 0;
        for (int n : a.xs) w += n > 0 ? tw(QString(n, 'X')) : n < 0 ? -tw(QString(-n, 'X')) : 0;
        for (const auto& t : a.textos) w += tw(QString::fromStdString(t));
        return w + a.mas;
    }
    // Read from a new grid instead of being written as a number, so the expectation follows the
    // control if its default width changes.
    long DefectoGrilla() const {
        FlexGrid nueva;
        return nueva.ColWidth(0);
    }

    // "col caption width" of every column shown (width not 0).
    static std::vector<std::string> Visibles(const FlexGrid& g) {
        std::vector<std::string> r;
        for (int c = 0; c < g.Cols(); ++c)
            if (g.ColWidth(c) != 0) r.push_back(std::to_string(c) + " " + g.TextArray(c) + " " + std::to_string(g.ColWidth(c)));
        return r;
    }
    // Builds the same "col caption width" lines as Visibles. Columns that measure 0 are left out,
    // which lets a case hide a base column by giving it X(0). The order of the list is kept, so it
    // has to be in ascending column order to match.
    std::vector<std::string> Esperadas(const std::vector<Columna>& cols) const {
        std::vector<std::string> r;
        for (const auto& col : cols) {
            // The default is recognised by a constant of -1 with no other term. With any run or
            // text present, -1 would be an ordinary twip taken off.
            const long w = col.ancho.mas == kDefecto && col.ancho.xs.empty() && col.ancho.textos.empty() ? DefectoGrilla()
                                                                                                       : Mide(col.ancho);
            if (w != 0) r.push_back(std::to_string(col.c) + " " + col.titulo + " " + std::to_string(w));
        }
        return r;
    }
    // Alignment value 1 is left; columns with other values are left out.
    static std::vector<int> AlineadasIzquierda(const FlexGrid& g) {
        std::vector<int> r;
        for (int c = 0; c < g.Cols(); ++c)
            if (g.ColAlignment(c) == 1) r.push_back(c);
        return r;
    }

    // Owns the grids and the boxes through Qt parenting; the plain pointers below are valid until
    // it is reset.
    std::unique_ptr<QWidget> anfitrion_;
    FlexGrid *tareas_ = nullptr, *articulos_ = nullptr, *otros_ = nullptr, *control_ = nullptr;
    QLineEdit *txtTareas_ = nullptr, *txtArticulos_ = nullptr, *txtOtros_ = nullptr;

private:
    // The timber switch as it was before the test.
    bool maderera_ = false;
};

// Marks a column that the layout leaves at the control's own width, which is why such columns show
// up with an empty caption.
const Ancho kDef{{}, {}, kDefecto};

// The articles grid of an invoice with every setting off, its title the demo's.
std::vector<Columna> ArticulosBase(const std::string& titulo = "Codigo Articulo") {
    // Listed in ascending column order, as Visibles walks the grid.
    return {{0, titulo, X(15)},        {1, "Descripcion", X(29)}, {5, "UD", X(4)},
            {8, "Cant.", X(6)},        {17, "Importe", X(11)},   {21, "TOTAL", X(10)},
            {36, "IVA", X(10)},        {43, "Impuestos", X(10)}, {66, "Bl/Pq", TW("XXXXX")},
            {100, "Cod.Proveedor", TW("XXXXXXXXXXX")}};
}

// The stock layout: description widened by the price column less 480, unit
// and quantity widened, no amount, IVA or tax column.
std::vector<Columna> ArticulosStock(const Ancho& descripcion) {
    // The widened columns keep their parts as separate terms, for instance 4 X plus the text XXXX,
    // because the layout adds two widths measured apart.
    return {{0, "Codigo Articulo", X(15)},       {1, "Descripcion", descripcion},
            {5, "UD", X(4) + TW("XXXX")},       {8, "Cant.", X(6) + TW("XXXXXXX")},
            {66, "Bl/Pq", TW("XXXXX")},         {100, "Cod.Proveedor", TW("XXXXXXXXXXX")}};
}

// Lays a case's differences over a base layout: a column already there is replaced whole, caption
// included, and a new one is added. Changing 96 on the invoice base, for example, adds ITC, and
// the sort places it between 66 and 100. A change to X(0) stays in this list and is dropped later
// by Esperadas.
std::vector<Columna> Reemplaza(std::vector<Columna> base, const std::vector<Columna>& cambios) {
    for (const auto& c : cambios) {
        bool hecho = false;
        for (auto& b : base)
            if (b.c == c.c) {
                b = c;
                hecho = true;
            }
        if (!hecho) base.push_back(c);
    }
    // Added columns land at the end, while the grid is read from left to right, so the list is
    // sorted before it is compared.
    std::sort(base.begin(), base.end(), [](const Columna& a, const Columna& b) { return a.c < b.c; });
    return base;
}

TEST_F(DisposicionGrillas, InvoiceWithEverySettingOffGivesTheBaseLayoutOfEachGrid) {
    Dispone("FC");
    // Columns 21 and 22 have no caption and keep the default width, so they count as shown; the
    // same goes for column 6 of the other concepts.
    EXPECT_EQ(Visibles(*tareas_), Esperadas({{0, "Codigo", X(7)},
                                             {1, "Descripcion", X(37)},
                                             {2, "Cantidad", X(7)},
                                             {3, "Importe", X(11)},
                                             {4, "Total", X(11)},
                                             {21, "", kDef},
                                             {22, "", kDef}}));
    EXPECT_EQ(Visibles(*articulos_), Esperadas(ArticulosBase()));
    EXPECT_EQ(Visibles(*otros_), Esperadas({{0, "Detalle", X(52)},
                                            {1, "Importe S/Iva", X(8)},
                                            {2, "Importe", X(8)},
                                            {6, "", kDef}}));
    EXPECT_EQ(Visibles(*control_),
              Esperadas({{0, "Descripcion", X(50)}, {1, "Cantidad ITEM'S", X(15)}, {2, "Cantidad", X(10)}}));
    EXPECT_EQ(control_->Rows(), 5);
    // The header and one empty line for typing, while the control grid starts with five rows.
    for (auto* g : {tareas_, articulos_, otros_}) EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(tareas_->Cols(), 24);
    EXPECT_EQ(articulos_->Cols(), 120);
    EXPECT_EQ(otros_->Cols(), 7);
    EXPECT_EQ(AlineadasIzquierda(*tareas_), std::vector<int>({1}));
    EXPECT_EQ(AlineadasIzquierda(*articulos_), std::vector<int>({0, 1}));
    EXPECT_EQ(AlineadasIzquierda(*otros_), std::vector<int>({0}));
    EXPECT_EQ(AlineadasIzquierda(*control_), std::vector<int>({0}));
    EXPECT_EQ(articulos_->FontSize(), 10);
    // Both boxes were made visible in SetUp, so this shows that the layout hid them.
    EXPECT_FALSE(txtTareas_->isVisibleTo(anfitrion_.get()));
    EXPECT_FALSE(txtArticulos_->isVisibleTo(anfitrion_.get()));
    EXPECT_TRUE(txtOtros_->text().isEmpty());
}

// Compares the captions of the whole articles grid, shown or not, so a caption that is lost, moved
// or added fails the test.
TEST_F(DisposicionGrillas, HiddenWorkingColumnsKeepTheCaptionsTheLoaderAddressesThemBy) {
    Dispone("FC");
    std::map<int, std::string> titulos;
    for (int c = 0; c < articulos_->Cols(); ++c)
        if (!articulos_->TextArray(c).empty()) titulos[c] = articulos_->TextArray(c);
    // Some captions are close to each other: 13 and 14 share "% Dto.", and 18 and 21 differ just
    // in letter case ("Total" and "TOTAL"). Code that looks a column up by caption has to take
    // this into account before any of them is changed.
    const std::map<int, std::string> esperados = {
        {0, "Codigo Articulo"}, {1, "Descripcion"}, {2, "Lista"}, {5, "UD"}, {6, "Dep."}, {7, "Imp. Lista"},
        {8, "Cant."}, {9, "Entregado"}, {10, "AuxCoeficiente"}, {13, "% Dto."}, {14, "% Dto."}, {17, "Importe"},
        {18, "Total"}, {19, "AuxEsExento"}, {20, "AuxPrecioSinIVA"}, {21, "TOTAL"}, {22, "AuxPideSerie"},
        {23, "AuxPidelote"}, {24, "AuxNroLote"}, {25, "AuxNroSerie"}, {26, "AuxRestoPorAplicar"},
        {27, "AuxTipoArticulo"}, {28, "AuxRubroArticulo"}, {29, "AuxListaConIVA"}, {30, "AuxPrecioConIVA"},
        {31, "AuxCantidadInsumo"}, {32, "AuxImporteDescuentoArticulo"}, {33, "AuxTipoCoeficiente"},
        {34, "AuxStockDisponible"}, {35, "AuxStockMinimo"}, {36, "IVA"}, {37, "AuxCpteOrigen"},
        {38, "AuxIdCpteOrigen"}, {39, "Lote_Origen"}, {40, "Lote_Aduana"}, {43, "Impuestos"}, {66, "Bl/Pq"},
        {86, "PideMedidas"}, {87, "LargoAnt"}, {91, "EnComodato"}, {92, "MKBaseFamilia"}, {93, "CodError"},
        {94, "Moneda"}, {95, "Cotizacion"}, {96, "ITC"}, {98, "AuxSecuenciaOrigen"}, {99, "AuxRedondeoLinea"},
        {100, "Cod.Proveedor"}, {101, "ColorDefault"}, {102, "SexoDefault"}, {107, "Descuentos"},
        {108, "Recargos"}, {109, "Precio Proveedor"}, {117, "Tot.Imp.Int"}, {118, "Tot.Sin Imp.Int"},
        {119, "AuxCodigoPercepcion"}};
    EXPECT_EQ(titulos, esperados);
    std::vector<std::string> tareas;
    // Starts at 5, because the captions of columns 0 to 4 are covered by the base layout test.
    for (int c = 5; c < 24; ++c) tareas.push_back(tareas_->TextArray(c));
    EXPECT_EQ(tareas, std::vector<std::string>({"AuxEsExento", "ImporteSinIVA", "AuxObservAdic", "AuxFechaInicio",
                                                "AuxFechaFin", "AuxIdTecnico", "CodigoOriginal", "AuxFechaREALInicio",
                                                "AuxFechaREALFin", "AuxCuentaContable", "Prioridad", "Usuario",
                                                "AuxFhPresentacion", "AuxFhEmision", "AuxNroExp", "AuxFhEntrega", "",
                                                "", "AuxTasaIVA"}));
    EXPECT_EQ(otros_->TextArray(3), "Cuenta");
}

// ---- The articles grid by type, system and settings ----

struct CasoArticulos {
    const char* nombre;
    const char* tc;
    // Settings written before the layout, key and value; those not named keep what the test
    // database has.
    std::map<std::string, std::string> ajustes;
    // The complete list of shown columns, not just the differences, so an unexpected column fails
    // as well.
    std::vector<Columna> visibles;
    // The running program's name decides the system of a type that has no book row: type ZZ is
    // laid out as sales under "quendaril" and as stock under "Drelkamor".
    const char* programa = "quendaril";
    bool maderera = false;
    const char* sistema = nullptr;  // the type's system, when the case sets it
};

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class ArticulosPorCaso : public DisposicionGrillas, public testing::WithParamInterface<CasoArticulos> {};

// Settings, book rows, program name and timber switch are all in place before Dispone, which
// creates the class and lays out the grids from them. Anything set later would have no effect on
// the comparison.
TEST_P(ArticulosPorCaso, ShowsItsColumns) {
    const auto& c = GetParam();
    for (const auto& [k, v] : c.ajustes) Configura(k, v);
    // A type whose book row carries no system, and the stock trips' 'Stock'.
    Ejecuta("INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('PRS', '   1', 'PRESUPUESTO', NULL)");
    // A null sistema leaves the type's row as it is. The production order case uses this to turn
    // OP into a stock type.
    if (c.sistema)
        Ejecuta("UPDATE V_TA_Cpte SET SISTEMA = " + Lit(c.sistema) + " WHERE Codigo = " + Lit(c.tc));
    database::NombreEjecutable() = c.programa;
    session::gMaderera = c.maderera;
    Dispone(c.tc);
    EXPECT_EQ(Visibles(*articulos_), Esperadas(c.visibles));
}

// With amounts hidden, the description takes over the widths of Importe (11 X) and TOTAL (10 X),
// so the row stays as wide as before.
const Ancho kDescOP = X(29) + X(11) + X(10);

// Widths given to a new column come from its neighbours. The price list takes 1 X from the code
// and 3 X from the description, and so gets 4 X; the article discount takes 1 X more from Importe
// and gets 5 X. Stock layouts differ enough to have their own base list. The fuel tax column
// appears on sales and on a type with a null system, but not on stock. In the timber case column
// 17 is set to X(0), its place taken by the unit amount in 16.
INSTANTIATE_TEST_SUITE_P(
    Casos, ArticulosPorCaso,
    testing::Values(
        CasoArticulos{"TypeWithoutBookRowIsSales", "ZZ", {}, ArticulosBase()},
        CasoArticulos{"TypeWithoutBookRowInTheStockProgramIsStock", "ZZ", {},
                      ArticulosStock(X(39) + X(11) - 480), "Drelkamor"},
        CasoArticulos{"StockSystemReadIgnoringCase", "VJ", {}, ArticulosStock(X(39) + X(11) - 480)},
        CasoArticulos{"NullSystemGetsNoSystemChange",
                      "PRS",
                      {{"V_ListaPreciosPorItemArticulos", "SI"}, {"V_DescuentoPorArticulos", "SI"},
                       {"TransporteCombustibles", "SI"}},
                      Reemplaza(ArticulosBase(), {{96, "ITC", X(10)}})},
        CasoArticulos{"OtherSystemGetsNoSystemChange",
                      "OPG",
                      {{"V_ListaPreciosPorItemArticulos", "SI"}, {"V_DescuentoPorArticulos", "SI"}},
                      ArticulosBase()},
        CasoArticulos{"ProductionOrderHidesAmounts", "OP", {},
                      {{0, "Codigo Articulo", X(15)}, {1, "Descripcion", kDescOP}, {5, "UD", X(4)},
                       {8, "Cant.", X(6)}, {36, "IVA", X(10)}, {43, "Impuestos", X(10)},
                       {66, "Bl/Pq", TW("XXXXX")}, {100, "Cod.Proveedor", TW("XXXXXXXXXXX")}}},
        CasoArticulos{"ProductionOrderInStockNarrowsTheDescriptionBy480", "OP", {},
                      ArticulosStock(X(39) + X(11) - 480), "Drelkamor", false, "STOCK"},
        CasoArticulos{"WorkOrderWithAmountsHiddenAndNoDeposit", "OT",
                      {{"NoMostrarImportesEnOT", "si"}, {"PideDepositoEnCptes", "SI"}},
                      {{0, "Codigo Articulo", X(15)}, {1, "Descripcion", kDescOP}, {5, "UD", X(4)},
                       {8, "Cant.", X(6)}, {36, "IVA", X(10)}, {43, "Impuestos", X(10)},
                       {66, "Bl/Pq", TW("XXXXX")}, {100, "Cod.Proveedor", TW("XXXXXXXXXXX")}}},
        CasoArticulos{"WorkOrderShowsAmountsUnlessSet", "OT", {{"NoMostrarImportesEnOT", "NO"}}, ArticulosBase()},
        CasoArticulos{"DepositAsked", "FC", {{"PideDepositoEnCptes", "SI"}},
                      Reemplaza(ArticulosBase(), {{6, "Dep.", X(4)}})},
        CasoArticulos{"DepositNeverAskedOnQuotations", "PR", {{"PideDepositoEnCptes", "SI"}}, ArticulosBase()},
        CasoArticulos{"PricesPerItem", "FC", {{"V_ListaPreciosPorItemArticulos", "SI"}},
                      Reemplaza(ArticulosBase(), {{0, "Codigo Articulo", X(15) - X(1)},
                                                  {1, "Descripcion", X(29) - X(3)},
                                                  {2, "Lista", X(4)}})},
        CasoArticulos{"EquivalentUnitConfirmed", "FC", {{"ConfirmaUDEquiv", "SI"}},
                      Reemplaza(ArticulosBase(), {{11, "UDEquiv", X(7)}, {12, "Cant. Equiv", X(9)}})},
        CasoArticulos{"DiscountPerArticleOnSales", "FC", {{"V_DescuentoPorArticulos", "SI"}},
                      Reemplaza(ArticulosBase(), {{0, "Codigo Articulo", X(15) - X(1)},
                                                  {1, "Descripcion", X(29) - X(3)},
                                                  {14, "% Dto.", X(5)},
                                                  {17, "Importe", X(11) - X(1)}})},
        CasoArticulos{"SalesDiscountSettingIsNotThePurchasesOne", "FCC", {{"V_DescuentoPorArticulos", "SI"}},
                      Reemplaza(ArticulosBase(), {{107, "Descuentos", X(10)}, {108, "Recargos", X(10)},
                                                  {109, "Precio Proveedor", X(10)}, {117, "Tot.Imp.Int", X(10)},
                                                  {118, "Tot.Sin Imp.Int", X(10)}})},
        CasoArticulos{"PurchasesWithTheirDiscountTrimmed", "FCC", {{"ComprasDescuentoPorArticulo", " SI "}},
                      Reemplaza(ArticulosBase(), {{0, "Codigo Articulo", X(15) - X(1)},
                                                  {1, "Descripcion", X(29) - X(3)},
                                                  {14, "% Dto.", X(5)},
                                                  {17, "Importe", X(11) - X(1)},
                                                  {107, "Descuentos", X(10)}, {108, "Recargos", X(10)},
                                                  {109, "Precio Proveedor", X(10)}, {117, "Tot.Imp.Int", X(10)},
                                                  {118, "Tot.Sin Imp.Int", X(10)}})},
        CasoArticulos{"ReturnOfSupplierShowsLotAndSeries", "DVPE", {},
                      Reemplaza(ArticulosBase(), {{24, "Nro. Lote", TW("Nro. de Lote")},
                                                  {25, "Nro. Serie", TW("Nro. de Serie")}})},
        CasoArticulos{"FuelTransportShowsTheTax", "FC", {{"TransporteCombustibles", "SI"}},
                      Reemplaza(ArticulosBase(), {{96, "ITC", X(10)}})},
        CasoArticulos{"FuelTransportNotInStock", "VJ", {{"TransporteCombustibles", "SI"}},
                      ArticulosStock(X(39) + X(11) - 480)},
        CasoArticulos{"Timber", "FC", {},
                      Reemplaza(ArticulosBase(), {{3, "Espesor", TW("XXXXXXX")}, {4, "Ancho", TW("XXXXXXX")},
                                                  {10, "Largo", TW("XXXXXXX")}, {15, "UDP", TW("XXXX")},
                                                  {16, "Importe", TW("XXXXXXXXX")}, {17, "Importe", X(0)},
                                                  {90, "ML/M2", X(10)}}),
                      "quendaril", true},
        CasoArticulos{"TimberWithAmountsHiddenKeepsItsUnitAmount", "OP", {},
                      {{0, "Codigo Articulo", X(15)}, {1, "Descripcion", kDescOP}, {3, "Espesor", TW("XXXXXXX")},
                       {4, "Ancho", TW("XXXXXXX")}, {5, "UD", X(4)}, {8, "Cant.", X(6)},
                       {10, "Largo", TW("XXXXXXX")}, {15, "UDP", TW("XXXX")}, {16, "Importe", TW("XXXXXXXXX")},
                       {36, "IVA", X(10)}, {43, "Impuestos", X(10)}, {66, "Bl/Pq", TW("XXXXX")},
                       {90, "ML/M2", X(10)}, {100, "Cod.Proveedor", TW("XXXXXXXXXXX")}},
                      "quendaril", true},
        CasoArticulos{"TimberOnlyInSales", "VJ", {}, ArticulosStock(X(39) + X(11) - 480), "quendaril", true},
        CasoArticulos{"TitleBlankIsCodigo", "FC", {{"NombreArticulos", "  "}}, ArticulosBase("Codigo")},
        CasoArticulos{"TitleInProperCase", "FC", {{"NombreArticulos", "cÓDIGO de PRODUCTO"}},
                      ArticulosBase("Código De Producto")}),
    [](const testing::TestParamInfo<CasoArticulos>& i) { return std::string(i.param.nombre); });

// ---- Counter delivery, read when the class is created ----

TEST_F(DisposicionGrillas, CounterDeliveryColumnOnInvoicesDeliveryNotesAndProformasOnly) {
    // The setting is read when the class is created, and Dispone creates one each time, so the
    // later change to "NO" takes effect on the next layout. The lower-case "fp" shows that the
    // type is compared without regard to case.
    Configura("entregado_mostrador", "Si");
    for (const char* tc : {"FC", "fp", "RM"}) {
        Dispone(tc);
        EXPECT_EQ(articulos_->ColWidth(9), Mide(X(8))) << tc;
    }
    Dispone("NC");
    EXPECT_EQ(articulos_->ColWidth(9), 0);
    Configura("entregado_mostrador", "NO");
    Dispone("FC");
    EXPECT_EQ(articulos_->ColWidth(9), 0);
}

// ---- Tasks and other concepts with amounts hidden ----

TEST_F(DisposicionGrillas, ProductionOrderTasksAndOtherConceptsGiveTheirAmountWidthsToTheDescription) {
    // Nothing is lost from the total width: the task description grows from 37 X by the two
    // amounts of 11 X, and the detail grows from 52 X by two of 8 X.
    Dispone("OP");
    EXPECT_EQ(Visibles(*tareas_), Esperadas({{0, "Codigo", X(7)},
                                             {1, "Descripcion", X(37) + X(11) + X(11)},
                                             {2, "Cantidad", X(7)},
                                             {21, "", kDef},
                                             {22, "", kDef}}));
    EXPECT_EQ(Visibles(*otros_), Esperadas({{0, "Detalle", X(52) + X(8) + X(8)}, {6, "", kDef}}));
}

// Compared with the production order, the description gains another 7 X, the width of the quantity
// that is hidden here as well.
TEST_F(DisposicionGrillas, WorkOrderWithAmountsHiddenAlsoHidesTheTaskQuantity) {
    Configura("NoMostrarImportesEnOT", "SI");
    Dispone("OT");
    EXPECT_EQ(Visibles(*tareas_), Esperadas({{0, "Codigo", X(7)},
                                             {1, "Descripcion", X(37) + X(11) + X(11) + X(7)},
                                             {21, "", kDef},
                                             {22, "", kDef}}));
}

// ---- The width cap ----

TEST_F(DisposicionGrillas, ColumnsWiderThanTheGridAreCutButTheFirstNever) {
    // The grid a little wider than 12 X: the description and the code exceed it.
    const long ancho = Mide(X(12)) + 400 + 30;
    // Resized before the layout, because the cap is worked out from the grid's width at that
    // moment. The 30 twips on top of the 400 leave room for the rounding to whole pixels.
    articulos_->resize(platform::ui::TwipsToPixels(static_cast<double>(ancho)), 200);
    // The cap is the real width less 400, read back after the resize and not taken from the figure
    // asked for.
    const long tope = articulos_->Width() - 400;
    // These two checks keep the test meaningful under any font. The cap has to be below 15 X, so
    // that the code column exceeds it, and above 11 X, so that just the 29 X description is cut.
    ASSERT_LT(tope, Mide(X(15)));
    ASSERT_GT(tope, Mide(X(11)));
    Dispone("FC");
    std::vector<std::string> esperadas;
    for (const auto& col : ArticulosBase()) {
        // Column 0 keeps its full 15 X although that is over the cap; the others get the smaller
        // of the two widths.
        const long w = col.c == 0 ? Mide(col.ancho) : std::min(Mide(col.ancho), tope);
        esperadas.push_back(std::to_string(col.c) + " " + col.titulo + " " + std::to_string(w));
    }
    EXPECT_EQ(Visibles(*articulos_), esperadas);
}

// ---- Grids not given ----

TEST_F(DisposicionGrillas, GridsNotGivenAreLeftAsTheyWere) {
    // Sizes and captions no layout would give, so any touch on these grids is visible.
    articulos_->SetCols(3);
    articulos_->SetTextArray(0, "mio");
    tareas_->SetCols(2);
    tareas_->SetTextArray(1, "mia");
    vouchers::ClsCmnCptes cls;
    cls.InicializaGrids(nullptr, nullptr, otros_, nullptr, nullptr, txtOtros_, *anfitrion_, "FC", nullptr);
    EXPECT_EQ(articulos_->Cols(), 3);
    EXPECT_EQ(articulos_->TextArray(0), "mio");
    EXPECT_EQ(tareas_->TextArray(1), "mia");
    EXPECT_EQ(otros_->TextArray(0), "Detalle");
    // The articles grid without its box.
    cls.InicializaGrids(nullptr, articulos_, nullptr, nullptr, nullptr, nullptr, *anfitrion_, "FC", nullptr);
    // 120 columns show that the articles grid was laid out in full without its edit box.
    EXPECT_EQ(articulos_->Cols(), 120);
    // A tasks grid without its box is an error, raised to the caller.
    EXPECT_THROW(
        cls.InicializaGrids(tareas_, nullptr, nullptr, nullptr, nullptr, nullptr, *anfitrion_, "FC", nullptr),
        vb::Error);
}

// The second layout has to bring the grid back to the header and one empty line; lines left over
// would end up in the next voucher.
TEST_F(DisposicionGrillas, LayingOutAgainClearsTheLinesOfTheVoucherBefore) {
    Dispone("FC");
    articulos_->SetRows(4);
    // Text in a line beyond the first, so that a layout which kept the rows would be caught by the
    // row count.
    articulos_->SetTextMatrix(2, 1, "CLAVO PUNTA PARIS");
    Dispone("OP");
    EXPECT_EQ(articulos_->Rows(), 2);
    EXPECT_EQ(articulos_->TextMatrix(1, 1), "");
}

// ---- SetColVisible ----

TEST_F(DisposicionGrillas, ColumnShownAtAThousandHiddenAtZeroAndRedrawAlwaysBack) {
    Dispone("FC");
    vouchers::ClsCmnCptes cls;
    cls.SetColVisible(*articulos_, 1, false);
    EXPECT_EQ(articulos_->ColWidth(1), 0);
    cls.SetColVisible(*articulos_, 1, true);
    EXPECT_EQ(articulos_->ColWidth(1), 1000);
    // Showing a column does not bring back its former width: the code column, laid out at 15 X,
    // also ends at 1000.
    cls.SetColVisible(*articulos_, 0, true);  // wider before
    EXPECT_EQ(articulos_->ColWidth(0), 1000);
    EXPECT_TRUE(articulos_->Redraw());
    // The grid has 120 columns, so 500 is out of range. Redraw is checked again because a call
    // that left early with painting off would leave the grid frozen.
    cls.SetColVisible(*articulos_, 500, true);  // no such column: skipped
    EXPECT_TRUE(articulos_->Redraw());
}

// ---- TextPropiedades ----

// What a column's edit box does beyond naming its field: the lookup its F-key
// opens and the length it lets be typed.
struct Limite {
    // The lookup's name as the box's tag; empty when the column has no lookup.
    const char* tag;
    // The longest text allowed, where 0 stands for no limit of the column's own.
    int largo;
};

// Every column from -1 to 125: the lookup and length of `limites`, none for
// the others, and nothing left from the column bound before; a column beyond
// the layout binds no field either.
void RevisaLimites(const vouchers::ClsCmnCptes& cls, QLineEdit& caja, const std::map<int, Limite>& limites,
                   int ultimaColumna) {
    // Starts at -1, which is no column, and goes past the last column of each layout, so both ends
    // are covered.
    for (int col = -1; col <= 125; ++col) {
        // Field, tag and length are filled with leftovers before each call, as if another column
        // had been bound. A property that TextPropiedades forgets to reset then shows up as
        // "Viejo", "VIEJO" or 3.
        caja.setProperty("DataField", "Viejo");
        controls::codesearch::PonTag(caja, "VIEJO");
        caja.setMaxLength(3);
        cls.TextPropiedades(caja, col);
        const auto e = limites.find(col);
        const Limite esperado = e == limites.end() ? Limite{"", 0} : e->second;
        const std::string donde = caja.objectName().toStdString() + " col " + std::to_string(col);
        EXPECT_EQ(controls::codesearch::TagDe(caja), esperado.tag) << donde;
        // 32767 is QLineEdit's own default length, so a column without a limit has to put it back
        // after a shorter one.
        EXPECT_EQ(caja.maxLength(), esperado.largo == 0 ? 32767 : esperado.largo) << donde;
        // Inside the layout the field's name is not checked, just that the old one is gone;
        // outside it the field has to be empty.
        EXPECT_NE(items::DataFieldDe(&caja), "Viejo") << donde;
        if (col < 0 || col > ultimaColumna) EXPECT_EQ(items::DataFieldDe(&caja), "") << donde;
    }
}

// Goes through each box name with the limits of the grid it serves. The three auxiliary boxes
// share the limits of the articles box.
TEST_F(DisposicionGrillas, EditBoxesOpenTheirLookupAndLimitTheLengthOfTheirColumn) {
    vouchers::ClsCmnCptes cls;
    // Columns missing from these maps are expected to have no lookup and no limit, so a new lookup
    // in TextPropiedades needs its entry here too.
    const std::map<int, Limite> tareas = {{0, {"v_ta_tareas", 4}}};
    // The article by the program's own lookup, the list, the units and the deposit.
    const std::map<int, Limite> articulos = {{0, {"Quendaril", 35}},   {1, {"", 50}},
                                             {2, {"Tormiral", 4}},     {5, {"V_TA_UNIDAD", 4}},
                                             {6, {"V_TA_DEPOSITO", 4}}, {11, {"V_TA_UNIDAD", 4}},
                                             {15, {"V_TA_UNIDAD", 4}}};
    const std::map<int, Limite> otros = {{0, {"MA_CUENTAS/SOLOIMPUTABLES", 200}}};
    QLineEdit caja;
    struct Caja {
        const char* nombre;
        const std::map<int, Limite>* limites;
        int ultimaColumna;
    };
    // Letter case varies and one name ends in a blank, so the box has to be recognised with its
    // name trimmed and without regard to case. The number is the last column that may bind a
    // field.
    for (const Caja& c : {Caja{"TxtEdit", &tareas, 4}, Caja{"txtedit2", &articulos, 122},
                          Caja{"TXTAUX1", &articulos, 122}, Caja{"TxtAux2", &articulos, 122},
                          Caja{"TXTAUX3 ", &articulos, 122}, Caja{"TxtEdit3", &otros, 2}}) {
        caja.setObjectName(c.nombre);
        RevisaLimites(cls, caja, *c.limites, c.ultimaColumna);
    }
    // A box of no grid binds nothing.
    caja.setObjectName("TxtObservaciones");
    // With no limits and -1 as the last column, each column tried must leave the tag and field
    // empty and the length at its default.
    RevisaLimites(cls, caja, {}, -1);
}

}  // namespace
