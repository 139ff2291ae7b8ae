// Resource identifiers shared by app.rc and the program.
#ifndef TESSEVO_APP_RESOURCE_H
#define TESSEVO_APP_RESOURCE_H

#define IDI_APP 1  // the program's icon

#endif
