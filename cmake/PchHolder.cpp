// The one source of the precompiled-header holders (cmake/Lumo.cmake): they exist to compile
// their headers once for every other target.
