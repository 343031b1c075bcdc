#pragma once
// A known cheque for the printing tests: every field at a known place on a
// 9000 x 3600 twip leaf, with words that occur once.
#include "core/printing/ChequeRender.h"

ScreenCheque sampleScreenCheque();
