# The install layout (GNUInstallDirs below the prefix), in one place: the install rules use these
# folders, and the modules are built knowing the relative paths between them.
include(GNUInstallDirs)

# The modules and the platform library, private to the product, found by RUNPATH.
set(OSTRIN_INSTALL_MODULEDIR "${CMAKE_INSTALL_LIBDIR}/ostrin")
# The product's shared data; the brand's files in a folder per brand.
set(OSTRIN_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/ostrin")
set(OSTRIN_INSTALL_BRANDDIR "${OSTRIN_INSTALL_DATADIR}/trevant")

# Relative paths as seen from the modules' folder, compiled into the module.
file(RELATIVE_PATH OSTRIN_MODULE_TO_BINDIR "${CMAKE_INSTALL_PREFIX}/${OSTRIN_INSTALL_MODULEDIR}"
     "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
file(RELATIVE_PATH OSTRIN_MODULE_TO_BRANDDIR "${CMAKE_INSTALL_PREFIX}/${OSTRIN_INSTALL_MODULEDIR}"
     "${CMAKE_INSTALL_PREFIX}/${OSTRIN_INSTALL_BRANDDIR}")
# And from the programs' folder to the modules' folder, for the programs' RUNPATH.
file(RELATIVE_PATH OSTRIN_BINDIR_TO_MODULEDIR "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${OSTRIN_INSTALL_MODULEDIR}")
