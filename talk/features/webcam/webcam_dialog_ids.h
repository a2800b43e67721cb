#pragma once
/* The resource ids of the own camera's dialogs, shared by their template and their procedures.
   This header is read by the resource compiler too, so it holds only #define lines. */

#define WEBCAM_VIEWERS_DIALOG 204
#define WEBCAM_SOURCE_DIALOG 205

/* "Webcam Source" */
#define WEBCAM_SOURCE_LIST 1000
#define WEBCAM_SOURCE_LABEL 1001

/* "Webcam Viewers" */
#define WEBCAM_VIEWERS_LIST 1210
#define WEBCAM_VIEWERS_REMOVE 1197
#define WEBCAM_VIEWERS_LABEL 1211
