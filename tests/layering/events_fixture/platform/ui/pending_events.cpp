/*
 * Delivers waiting Qt events, user input included, in one call.
 */
#include <QCoreApplication>
void DejaCorrerEventos() { QCoreApplication::processEvents(); }
