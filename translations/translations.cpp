// The compiled translations are resources of this library (CMakeLists.txt beside it).
