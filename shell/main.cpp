// The client's entry point: the application loop with AppDelegate as the application's delegate.
#include "shell/LumoClient.h"

int main(int argc, char** argv)
{
#ifdef LUMO_CLIENT_RESOURCE_DIR
    return LumoClient::main(argc, argv, LUMO_CLIENT_RESOURCE_DIR);
#else
    return LumoClient::main(argc, argv);
#endif
}
