/*
 * Registers the editors library's compiled-in pictures.
 */
#include "editors/EditorResources.h"

#include <QtGlobal>

void InitEditorResources() {
  Q_INIT_RESOURCE(editors);
}
