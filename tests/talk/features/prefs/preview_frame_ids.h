#pragma once
/* The stand-in preferences frame of the page test programs. Read by the resource compiler too. */

#define PREVIEW_FRAME_DIALOG 900
#define PREVIEW_FRAME_TOPICS 901
#define PREVIEW_FRAME_APPLY 902
