// The spreadsheet editor of the suite: a window that shows the rows of a query
// in a grid, read-only. It opens its own connection from the connection string
// it is given, so it never disturbs the caller's connection or recordsets.
#pragma once

#include <QWidget>

#include <string>

namespace platform::ui {
class FlexGrid;
}

namespace platform::suite {

class EditorPlanilla : public QWidget {
    Q_OBJECT
public:
    explicit EditorPlanilla(QWidget* parent = nullptr);

    // Runs `consulta` on a new connection made from `cadenaConexion` and shows
    // its rows, one line each, under a heading row of column names; `titulo` is
    // the window's title. The column named `clave` (case ignored) is the row's
    // key and is shown in the fixed first column; when the query has no such
    // column the fixed column numbers the rows. Shows the window and returns
    // at once. A failing connection or query raises its error (ado::Error) and
    // leaves the window as it was.
    void Abrir(const std::string& consulta, const std::string& cadenaConexion, const std::string& titulo,
               const std::string& clave);

    ui::FlexGrid& Grilla() const { return *grilla_; }

private:
    ui::FlexGrid* grilla_ = nullptr;
};

// The shared instance: created on first use (a top-level window), released by
// the program's end (LiberaEditorPlanilla may be called when none exists).
EditorPlanilla& gEditorPlanilla();
void LiberaEditorPlanilla();

}  // namespace platform::suite
