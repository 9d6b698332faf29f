// Waits for the transfer; processEvents here would deliver a click mid-check.
void Espera() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    platform::ui::DejaCorrerEventos();  // never processEvents directly
}

const char* const kAbre = "[";  // a bracket left open; the lines after it keep their numbers
void Tercera() { QCoreApplication::processEvents(); }
