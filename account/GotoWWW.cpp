/*
 * Hands the configured address to the link opener on each press.
 */
#include "account/GotoWWW.h"

#include "services/links/LinkOpener.h"

void GotoWWW::OpenWWW() { services::LinkOpener::Open(_website); }
