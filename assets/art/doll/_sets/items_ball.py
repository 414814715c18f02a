"""ball"""
from svglib import *
from parts import *

PICTURES = {}
ARMS = {}
