// Saved control values: what a window's controls write to TA_CONFIG_FORM and
// what a new instance of the window gets back, on the demo database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config_fixture.h"
#include "session/saved_values.h"
#include "platform/ui/twips.h"

using namespace session;
using sessiontest::ConBaseDeDatos;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Builds a child control with the object name and, when given, the DataField property that the
// saved values are keyed on. The parent owns it, so callers hold a plain pointer and never delete
// it. A null dataField leaves the property unset.
template <typename W>
W* Hijo(QWidget& padre, const char* nombre, const char* dataField = nullptr) {
    auto* w = new W(&padre);
    // A name with an index in brackets stands for a control array member: "ChkOpc(2)" is expected
    // in the table as NOMBRE ChkOpc with 2 in DATAFIELD.
    w->setObjectName(QString::fromLatin1(nombre));
    if (dataField) w->setProperty("DataField", QString::fromLatin1(dataField));
    return w;
}

// A paged grid as the saved values see it.
class GrillaDePrueba : public QWidget, public GrillaPaginada {
public:
    // Every column starts at 1000, so a restored width, even 0, can be told from one that was
    // never written.
    explicit GrillaDePrueba(QWidget* padre, int columnas) : QWidget(padre), anchos(columnas, 1000) {}
    std::string PageSize() const override { return pagina; }
    void SetPageSize(const std::string& v) override { pagina = v; }
    std::string CamposSel() const override { return campos; }
    void SetCamposSel(const std::string& v) override { campos = v; }
    int Cols() const override { return static_cast<int>(anchos.size()); }
    long ColWidth(int c) const override {
        // Simulates a grid that fails halfway through a save: the page size and field list can
        // still be read, but the first width asked for throws.
        if (fallaAlLeer) throw vb::Error(381, "Subscript out of range");
        return anchos.at(c);
    }
    void SetColWidth(int c, long t) override { anchos.at(c) = t; }

    std::string pagina = "50";
    std::string campos = "CODIGO,DESCRIPCION";
    std::vector<long> anchos;
    bool fallaAlLeer = false;
};

// The sample window: text boxes, check boxes (one a control array), option
// buttons, a combo, a list and a list view (tree with column headers).
struct Ventana {
    // Creation order matters, because the expected rows follow the widget tree depth first. The
    // controls inside fraOpciones therefore come after txtDescripcion and before CboLista, while
    // the frame itself gives no row. Adding or moving a control here changes the row lists, counts
    // and offsets used in the tests.
    Ventana() {
        w->setObjectName("frmMuestra");
        w->setGeometry(40, 30, 500, 400);
        texto = Hijo<QLineEdit>(*w, "txtDescripcion", "DESCRIPCION");
        auto* marco = Hijo<QGroupBox>(*w, "fraOpciones");
        notas = Hijo<QTextEdit>(*marco, "txtNotas", "NOTAS");
        chk = Hijo<QCheckBox>(*marco, "ChkBaseMaestra", "BASEMAESTRA");
        chk0 = Hijo<QCheckBox>(*marco, "ChkOpc(0)", "IGNORADO");
        chk2 = Hijo<QCheckBox>(*marco, "ChkOpc(2)");
        opA = Hijo<QRadioButton>(*marco, "OptTipo(0)");
        opB = Hijo<QRadioButton>(*marco, "OptTipo(1)");
        combo = Hijo<QComboBox>(*w, "CboLista", "LISTA");
        combo->addItems({"Lista 1", "Lista 2", "Lista 3", "Lista 4"});
        lista = Hijo<QListWidget>(*w, "LstRubros", "RUBROS");
        lista->setSelectionMode(QAbstractItemView::MultiSelection);
        lista->addItems({"Ferreteria", "Almacen", "Bazar"});
        arbol = Hijo<QTreeWidget>(*w, "LvwPrecios");
        arbol->setHeaderLabels({"Lista", "Precio", "Moneda"});
    }

    // The default initializer runs before the constructor body, which already needs the window.
    // Destroying it deletes all the child controls, so the pointers below are valid only as long
    // as the Ventana lives.
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    QLineEdit* texto;
    QTextEdit* notas;
    QCheckBox *chk, *chk0, *chk2;
    QRadioButton *opA, *opB;
    QComboBox* combo;
    QListWidget* lista;
    QTreeWidget* arbol;
};

class SavedValuesTest : public ConBaseDeDatos {
protected:
    // The rows of a FORMULARIO, in ID order: "TIPO|NOMBRE|DATAFIELD|PROP=VALOR".
    std::vector<std::string> Filas(const std::string& formulario, const std::string& usuario = "ADMIN") {
        ado::Recordset rs;
        // The names are trimmed on the right but VALOR is read as stored, so blanks kept in a
        // value would show in the comparison. ID gives the order of writing and is not part of the
        // text, which lets rows from two saves compare equal.
        rs.Open("SELECT RTRIM(TIPOOBJETO) AS T, RTRIM(NOMBRE) AS N, RTRIM(DATAFIELD) AS D, RTRIM(PROPIEDAD) AS P, "
                "VALOR AS V FROM TA_CONFIG_FORM WHERE RTRIM(FORMULARIO) = '" + formulario +
                    "' AND RTRIM(USUARIO) = '" + usuario + "' ORDER BY ID",
                directa_);
        std::vector<std::string> r;
        for (; !rs.Eof(); rs.MoveNext())
            r.push_back(rs("T").GetValue().ToString() + "|" + rs("N").GetValue().ToString() + "|" +
                        rs("D").GetValue().ToString() + "|" + rs("P").GetValue().ToString() + "=" +
                        rs("V").GetValue().ToString());
        return r;
    }

    // Plants one row for ADMIN as if an earlier save had left it. ID is left to the database, so
    // the order of the calls decides which row counts as first.
    void Guarda(const std::string& tipo, const std::string& nombre, const std::string& df, const std::string& prop,
                const std::string& valor, const std::string& formulario = "frmMuestra") {
        Ejecuta("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) "
                "VALUES ('" + formulario + "','ADMIN','" + tipo + "','" + nombre + "','" + prop + "','" + df +
                "','" + valor + "')");
    }
};

TEST_F(SavedValuesTest, AWindowSavesItsValuesAndANewInstanceGetsThemBack) {
    {
        // The inner scope destroys this window before the new one is built, so what comes back can
        // only have come from the table.
        Ventana v;
        v.texto->setText("Tornillo 5 o'clock");
        v.notas->setPlainText("nota");
        v.chk->setChecked(true);
        v.chk0->setTristate(true);
        // The third state is stored as 2, next to 0 and 1 for the plain states. The DataField
        // "IGNORADO" of this control must not appear, since array members store their index there.
        v.chk0->setCheckState(Qt::PartiallyChecked);
        v.opB->setChecked(true);
        v.combo->setCurrentIndex(0);
        v.lista->item(1)->setSelected(true);
        // Widths are stored in twips, 15 to the pixel: 100 pixels become 1500 and 60 become 900.
        // The width of "Moneda" is not set here, so only the start of its row is checked.
        v.arbol->header()->resizeSection(0, 100);
        v.arbol->header()->resizeSection(1, 60);
        // The shown order becomes Moneda, Lista, Precio. ColPosition counts from 1, giving Lista
        // 2, Precio 3 and Moneda 1, while Qt's visualIndex counts from 0.
        v.arbol->header()->moveSection(2, 0);  // "Moneda" shown first
        GrabaUltimosValoresDB(*v.w, "", "", true);
    }
    EXPECT_THAT(Filas("frmMuestra"),
                ElementsAre("TextBox|txtDescripcion|DESCRIPCION|Text=Tornillo 5 o'clock",
                            "TextBox|txtNotas|NOTAS|Text=nota",  //
                            "CheckBox|ChkBaseMaestra|BASEMAESTRA|Value=1",
                            "CheckBox|ChkOpc|0|Value=2",  //
                            "CheckBox|ChkOpc|2|Value=0",  //
                            "OptionButton|OptTipo|0|Value=False",
                            "OptionButton|OptTipo|1|Value=True",  //
                            "ComboBox|CboLista|LISTA|ListIndex=0",
                            "ListBox|LstRubros|RUBROS|List=Ferreteria", "ListBox|LstRubros|RUBROS|Selected=False",
                            "ListBox|LstRubros|RUBROS|List=Almacen", "ListBox|LstRubros|RUBROS|Selected=True",
                            "ListBox|LstRubros|RUBROS|List=Bazar", "ListBox|LstRubros|RUBROS|Selected=False",
                            "ListView|LvwPrecios|Lista|ColWidth=1500", "ListView|LvwPrecios|Precio|ColWidth=900",
                            testing::StartsWith("ListView|LvwPrecios|Moneda|ColWidth="),
                            "ListView|LvwPrecios|Lista|ColPosition=2", "ListView|LvwPrecios|Precio|ColPosition=3",
                            "ListView|LvwPrecios|Moneda|ColPosition=1",  //
                            "frmMuestra|frmMuestra||Top=450", "frmMuestra|frmMuestra||Left=600",
                            "frmMuestra|frmMuestra||Width=7500", "frmMuestra|frmMuestra||Height=6000"));

    Ventana nueva;
    // A filled combo already stands at index 0, so without this move a restore that skipped the 0
    // would go unnoticed. The geometry is changed for the same reason.
    nueva.combo->setCurrentIndex(2);
    nueva.w->setGeometry(0, 0, 100, 100);
    RecuperaUltimosValoresDB(*nueva.w, "", "");
    EXPECT_EQ(nueva.texto->text().toStdString(), "Tornillo 5 o'clock");
    EXPECT_EQ(nueva.notas->toPlainText(), "nota");
    EXPECT_TRUE(nueva.chk->isChecked());
    EXPECT_EQ(nueva.chk0->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(nueva.chk2->checkState(), Qt::Unchecked);
    EXPECT_TRUE(nueva.opB->isChecked());
    EXPECT_FALSE(nueva.opA->isChecked());
    EXPECT_EQ(nueva.combo->currentIndex(), 0);  // a saved index 0 comes back too
    EXPECT_THAT(nueva.lista->selectedItems(), IsEmpty());  // list boxes are not restored
    EXPECT_EQ(nueva.arbol->header()->sectionSize(0), 100);
    EXPECT_EQ(nueva.arbol->header()->sectionSize(1), 60);
    EXPECT_EQ(nueva.arbol->header()->visualIndex(2), 0);
    EXPECT_EQ(nueva.arbol->header()->visualIndex(0), 1);
    EXPECT_EQ(nueva.w->geometry(), QRect(40, 30, 500, 400));
}

TEST_F(SavedValuesTest, AFailureInTheMiddleOfTheSaveLeavesTheEarlierRows) {
    Ventana v;
    v.texto->setText("anterior");
    GrabaUltimosValoresDB(*v.w, "", "", false);
    const auto antes = Filas("frmMuestra");
    // Fixes the starting point, so that the later comparison cannot pass on an empty table.
    ASSERT_EQ(antes.size(), 18u);

    // 620 items give 1,240 list rows, 1,258 rows in all: inserts of 500, 500
    // and 258 rows. The database refuses the row of item 600, in the third.
    Ejecuta("CREATE TRIGGER falla_fila BEFORE INSERT ON TA_CONFIG_FORM WHEN NEW.VALOR = 'item 600' "
            "BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END");
    // With the three items of the sample window this makes 620. "item 600" is entry 603, so its
    // List row is number 8 + 2 * 603 = 1214 counting from 0, inside the third insert, which covers
    // 1000 to 1257.
    for (int i = 0; i < 617; ++i) v.lista->addItem(QString("item %1").arg(i));
    v.texto->setText("nuevo");
    GrabaUltimosValoresDB(*v.w, "", "", true);
    // Equality requires that the removal of the old rows and the two inserts that had succeeded
    // are undone together with the failed one.
    EXPECT_EQ(Filas("frmMuestra"), antes);

    // Without the fault the same save writes every row, in order.
    Ejecuta("DROP TRIGGER falla_fila");
    GrabaUltimosValoresDB(*v.w, "", "", true);
    const auto despues = Filas("frmMuestra");
    // The 18 rows besides the list are 8 for the text boxes, check boxes, option buttons and
    // combo, 6 for the list view and 4 for the window.
    ASSERT_EQ(despues.size(), 18u + 1240u);
    EXPECT_EQ(despues[0], "TextBox|txtDescripcion|DESCRIPCION|Text=nuevo");
    // The 8 control rows come first, then two rows per item. The last item has index 619, which is
    // "item 616" because three items precede "item 0".
    EXPECT_EQ(despues[8 + 2 * 619], "ListBox|LstRubros|RUBROS|List=item 616");
    EXPECT_EQ(despues[8 + 2 * 619 + 1], "ListBox|LstRubros|RUBROS|Selected=False");
}

TEST_F(SavedValuesTest, AGridColumnThatCannotBeReadEndsTheSaveWithoutLosingTheEarlierRows) {
    Ventana v;
    auto* grilla = new GrillaDePrueba(v.w.get(), 4);
    grilla->setObjectName("GrdArticulos");
    grilla->anchos = {1200, 800, 600, 900};
    GrabaUltimosValoresDB(*v.w, "", "", false);
    const auto antes = Filas("frmMuestra");
    EXPECT_THAT(antes, testing::IsSupersetOf({"BvDbGrid|GrdArticulos||PageSize=50",
                                              "BvDbGrid|GrdArticulos||CamposSel=CODIGO,DESCRIPCION"}));
    std::vector<std::string> anchos;
    for (const auto& f : antes)
        if (f.rfind("BvDbGrid|GrdArticulos||ColWidth=", 0) == 0) anchos.push_back(f.substr(f.find('=') + 1));
    // The last column is stored as 0 whatever its real width, here 900. The other three keep the
    // grid's own figures without conversion.
    EXPECT_THAT(anchos, ElementsAre("1200", "800", "600", "0"));

    grilla->fallaAlLeer = true;
    v.texto->setText("otro");
    // The error raised by the grid must not reach the caller, and the changed text must not be
    // stored either: the table has to look as it did before this call.
    GrabaUltimosValoresDB(*v.w, "", "", false);
    EXPECT_EQ(Filas("frmMuestra"), antes);
}

TEST_F(SavedValuesTest, OnlyObjectNameReplacesTheRowsOfThatControlAlone) {
    Ventana v;
    v.texto->setText("primero");
    GrabaUltimosValoresDB(*v.w, "", "", false);
    const auto antes = Filas("frmMuestra");

    v.texto->setText("cambiado");
    v.chk->setChecked(true);
    // The control name is matched without regard to case. The text was changed too, but it is
    // outside the named control, so its old row must stay.
    GrabaUltimosValoresDB(*v.w, "", "chkbasemaestra", false);
    auto esperado = antes;
    esperado.erase(std::find(esperado.begin(), esperado.end(), "CheckBox|ChkBaseMaestra|BASEMAESTRA|Value=0"));
    // The replaced row gets a new ID and so moves to the end, behind the window's own rows.
    esperado.push_back("CheckBox|ChkBaseMaestra|BASEMAESTRA|Value=1");
    EXPECT_EQ(Filas("frmMuestra"), esperado);
}

TEST_F(SavedValuesTest, OtherParametersNameTheRowsAndKeepNoPassword) {
    Ventana v;
    GrabaUltimosValoresDB(*v.w, "2@", "", false);
    // The second parameter is appended to the window name to form the key. For "2@" the rows are
    // stored under an empty user instead of ADMIN.
    const auto compartidas = Filas("frmMuestra2@", "");
    ASSERT_FALSE(compartidas.empty());
    // The position and size rows are written only when there are no other parameters.
    for (const auto& f : compartidas) EXPECT_EQ(f.find("frmMuestra|frmMuestra"), std::string::npos) << f;
    EXPECT_THAT(Filas("frmMuestra"), IsEmpty());

    // Only the value of the password is blanked; its name and the other parameters stay, and case
    // is ignored. The next check shows that a longer name which merely begins with Password keeps
    // its value.
    EXPECT_EQ(ClaveFormulario("frmX", "@Server=s1;@password=Secreto;@Cod=7;"), "frmX@Server=s1;@password=;@Cod=7;");
    EXPECT_EQ(ClaveFormulario("frmX", "@PasswordViejo=a;"), "frmX@PasswordViejo=a;");
    GrabaUltimosValoresDB(*v.w, "@Password=Secreto;", "", false);
    EXPECT_EQ(Contar("TA_CONFIG_FORM", "FORMULARIO LIKE '%Secreto%'"), 0);
    v.texto->setText("vuelve");
    // A second save under the same key has to replace the first. If the old rows stayed, their
    // empty text would have the lower ID and win on restore.
    GrabaUltimosValoresDB(*v.w, "@Password=Secreto;", "", false);
    Ventana nueva;
    // A different password still finds the rows, because both keys reduce to
    // "frmMuestra@Password=;".
    RecuperaUltimosValoresDB(*nueva.w, "@Password=OtraClave;", "");
    EXPECT_EQ(nueva.texto->text(), "vuelve");
}

// A text box is left out only if three things meet: the name is txtFields, its index is 0 and its
// DataField is one of the code fields. Case is ignored in both names, and the last three cases
// each break one condition.
TEST_F(SavedValuesTest, TheCodeFieldOfTheFieldArrayIsNotSaved) {
    struct Caso {
        const char* nombre;
        const char* dataField;
        bool guardado;
    };
    const Caso casos[] = {
        {"Txtfields(0)", "IDFAMILIA", false}, {"txtFields(0)", "Codigo", false}, {"TXTFIELDS(0)", "cuenta", false},
        {"Txtfields(0)", "DESCRIPCION", true}, {"Txtfields(1)", "IDFAMILIA", true}, {"TxtOtro", "IDFAMILIA", true},
    };
    for (const Caso& c : casos) {
        QWidget w;
        w.setObjectName("frmCampos");
        Hijo<QLineEdit>(w, c.nombre, c.dataField)->setText("x");
        // Passing "1" keeps the window's rows out, so the count is that of the text box alone. All
        // cases share the key frmCampos1, so a count of 1 in the last two also shows that the
        // previous case's row was removed.
        GrabaUltimosValoresDB(w, "1", "", false);
        EXPECT_EQ(Filas("frmCampos1").size(), c.guardado ? 1u : 0u) << c.nombre << " " << c.dataField;
    }
}

TEST_F(SavedValuesTest, SavedValuesAreAppliedByKind) {
    Ventana v;
    // This combo has a valid saved index of 2 and must still stay at 0: it is excluded by name
    // from the restore.
    auto* plantilla = Hijo<QComboBox>(*v.w, "CboPlantilla", "PLANTILLA");
    plantilla->addItems({"a", "b", "c"});
    auto* grilla = new GrillaDePrueba(v.w.get(), 3);
    grilla->setObjectName("GrdArticulos");

    // The kind, name, field and property differ in case from the control's and must match all the
    // same. The blanks around the value are dropped on restore.
    Guarda("textbox", "TXTDESCRIPCION", "descripcion", "text", "   con blancos  ");
    Guarda("TextBox", "txtDescripcion", "DESCRIPCION", "Text", "segunda fila");  // a later ID loses
    Guarda("CheckBox", "ChkBaseMaestra", "BASEMAESTRA", "Value", "2");
    Guarda("CheckBox", "ChkOpc", "0", "Value", "1");
    // An empty value counts as unchecked. The box is checked before the restore so that the change
    // can be seen.
    Guarda("CheckBox", "ChkOpc", "2", "Value", "");
    // Both -1 and the word True, as written by a save, select an option button; blanks around the
    // value do no harm.
    Guarda("OptionButton", "OptTipo", "1", "Value", " -1 ");
    Guarda("ComboBox", "CboLista", "LISTA", "ListIndex", "3");
    Guarda("ComboBox", "CboPlantilla", "PLANTILLA", "ListIndex", "2");
    Guarda("BvDbGrid", "GrdArticulos", "", "PageSize", " 25 ");
    Guarda("BvDbGrid", "GrdArticulos", "", "CamposSel", " CODIGO ");
    // Width rows carry no column number. They are dealt out in ID order, the first to column 0, so
    // their order is the only link to the columns.
    for (const char* a : {"1200", "800", "0"}) Guarda("BvDbGrid", "GrdArticulos", "", "ColWidth", a);

    v.chk2->setChecked(true);
    RecuperaUltimosValoresDB(*v.w, "", "");
    EXPECT_EQ(v.texto->text(), "con blancos");
    EXPECT_EQ(v.chk->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(v.chk0->checkState(), Qt::Checked);
    EXPECT_EQ(v.chk2->checkState(), Qt::Unchecked);
    EXPECT_TRUE(v.opB->isChecked());
    EXPECT_EQ(v.combo->currentIndex(), 3);
    EXPECT_EQ(plantilla->currentIndex(), 0);
    EXPECT_EQ(grilla->pagina, "25");
    EXPECT_EQ(grilla->campos, "CODIGO");
    EXPECT_THAT(grilla->anchos, ElementsAre(1200, 800, 0));
}

TEST_F(SavedValuesTest, ABadValueSpoilsOnlyItsControlAndOnlyObjectNameLimitsTheControls) {
    Ventana v;
    // The combo has four entries, so 9 cannot be applied. The control then keeps its index 1, and
    // the row with -1 further down is not tried as a substitute.
    Guarda("ComboBox", "CboLista", "LISTA", "ListIndex", "9");         // beyond the list
    Guarda("OptionButton", "OptTipo", "1", "Value", "quizas");        // no boolean
    Guarda("ComboBox", "CboLista", "LISTA", "ListIndex", "-1");       // later row: not used
    Guarda("TextBox", "txtDescripcion", "DESCRIPCION", "Text", "restaurado");
    Guarda("CheckBox", "ChkBaseMaestra", "BASEMAESTRA", "Value", "1");
    v.combo->setCurrentIndex(1);

    // Only the named check box is restored, although a good row for the text box is waiting. The
    // next call, without a name, applies that one too.
    RecuperaUltimosValoresDB(*v.w, "", "ChkBaseMaestra");
    EXPECT_TRUE(v.chk->isChecked());
    EXPECT_TRUE(v.texto->text().isEmpty());

    RecuperaUltimosValoresDB(*v.w, "", "");
    EXPECT_EQ(v.combo->currentIndex(), 1);
    EXPECT_FALSE(v.opB->isChecked());
    EXPECT_EQ(v.texto->text(), "restaurado");
}

// The minimum of 3500 twips is 233 whole pixels, as 3500 / 15 = 233.3. It applies even when
// nothing was saved.
TEST_F(SavedValuesTest, TheWindowIsKeptOnTheScreenAndAtLeast3500Twips) {
    const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, std::string>> filas;
        bool fijo;
        QRect antes, esperado;  // pixels
    };
    // Ten pixels beyond the right edge, in twips. A left edge off the screen is expected to go
    // back to 0, not to the nearest position that fits.
    const std::string masAlla = std::to_string((pantalla.width() + 10) * platform::ui::kTwipsPorPixel);
    const Caso casos[] = {
        {"nada guardado", {}, false, QRect(pantalla.width() + 5, 20, 200, 400), QRect(0, 20, 233, 400)},
        {"fuera de pantalla", {{"Top", "-300"}, {"Left", masAlla}, {"Width", "99999999"}, {"Height", "600"}},
         false, QRect(10, 10, 300, 300), QRect(0, 0, pantalla.width(), 233)},
        {"borde fijo", {{"Top", "1500"}, {"Left", "3000"}, {"Width", "9000"}, {"Height", "9000"}}, true,
         QRect(10, 10, 300, 200), QRect(200, 100, 300, 233)},
    };
    // In the second case a height of 600 twips is 40 pixels and is raised to 233, while the width
    // is cut to the screen's. With a fixed border the position is restored, 3000 and 1500 twips
    // giving 200 and 100, but the saved size of 600 by 600 pixels is ignored. The minimum still
    // lifts the height from 200 to 233.
    for (const Caso& c : casos) {
        // The cases share one key, so rows left from the previous one would be read first.
        Ejecuta("DELETE FROM TA_CONFIG_FORM");
        // The window's own rows carry its name as both kind and control name, with an empty
        // DataField.
        for (const auto& [prop, valor] : c.filas) Guarda("frmMuestra", "frmMuestra", "", prop, valor);
        Ventana v;
        v.w->setGeometry(c.antes);
        if (c.fijo) v.w->setFixedSize(c.antes.size());
        RecuperaUltimosValoresDB(*v.w, "", "");
        EXPECT_EQ(v.w->geometry(), c.esperado) << c.nombre;
    }

    // A position that is no number stops the window's step.
    Ejecuta("DELETE FROM TA_CONFIG_FORM");
    Guarda("frmMuestra", "frmMuestra", "", "Top", "arriba");
    Guarda("frmMuestra", "frmMuestra", "", "Left", "1500");
    Ventana v;
    v.w->setGeometry(10, 10, 100, 100);
    RecuperaUltimosValoresDB(*v.w, "", "");
    // The valid Left is not applied either, and the size stays at 100 although that is below the
    // minimum: the whole step is dropped, not just the bad value.
    EXPECT_EQ(v.w->geometry(), QRect(10, 10, 100, 100));

    // With OtrosParametros the window is left alone.
    Ventana otra;
    otra.w->setGeometry(10, 10, 100, 100);
    RecuperaUltimosValoresDB(*otra.w, "x", "");
    EXPECT_EQ(otra.w->geometry(), QRect(10, 10, 100, 100));
}

TEST(SavedValuesKinds, QtWidgetsAreReportedUnderTheSuitesClassNames) {
    QWidget w;
    EXPECT_EQ(ClaseControl(QLineEdit(&w)), "TextBox");
    EXPECT_EQ(ClaseControl(QTextEdit(&w)), "TextBox");
    EXPECT_EQ(ClaseControl(QCheckBox(&w)), "CheckBox");
    EXPECT_EQ(ClaseControl(QRadioButton(&w)), "OptionButton");
    EXPECT_EQ(ClaseControl(QComboBox(&w)), "ComboBox");
    EXPECT_EQ(ClaseControl(QListWidget(&w)), "ListBox");
    EXPECT_EQ(ClaseControl(QTreeWidget(&w)), "ListView");
    // The test grid declares no Qt meta-object of its own, so Qt reports it as a plain QWidget. It
    // has to be recognised by other means than the Qt class name.
    EXPECT_EQ(ClaseControl(GrillaDePrueba(&w, 1)), "BvDbGrid");
    QGroupBox marco(&w);
    EXPECT_EQ(ClaseControl(marco), "Frame");  // the theme's table of kinds
    // Declared after the parent, so it is destroyed first and detaches itself; the parent never
    // tries to delete an object on the stack.
    QWidget otro(&w);
    EXPECT_EQ(ClaseControl(otro), "QWidget");  // a kind the suite does not know keeps its class
    // The ClaseVB property takes precedence over the Qt class name, which lets a plain widget
    // state its kind.
    otro.setProperty("ClaseVB", "PictureBox");
    EXPECT_EQ(ClaseControl(otro), "PictureBox");
}

}  // namespace
